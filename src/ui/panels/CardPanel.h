#pragma once

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/Panel.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// A panel drawn as one card over the screen: opening shows the card and pops it up (on real
// time, so a paused game shows it too); closing hides it.
class CardPanel : public Panel {
public:
    void Reflect(eng::Archive& archive) override;
    void Open() override;
    void Close() override;
    bool isPopped() const { return popped_; }
    bool isCardShown() const;

    eng::Handle<eng::GameObject> card;

private:
    eng::RoutineHandle pop_;
    bool popped_ = false;
};

}  // namespace tovarra
