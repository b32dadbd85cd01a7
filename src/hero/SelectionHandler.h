#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/input/IPointerTarget.h"

namespace tovarra {

// One choice of a tap puzzle. Tapping the right one counts toward the level's win; tapping a
// wrong one loses the level. A right choice counts once: it shows its mark and takes no more
// taps, so tapping it again cannot win the puzzle alone.
class SelectionHandler : public eng::Component, public eng::IPointerTarget {
    TOVARRA_COMPONENT(SelectionHandler)
public:
    void Reflect(eng::Archive& archive) override;
    void OnPointerDown() override;

    bool isAnswered() const { return isAnswered_; }

    bool isCorrect = false;
    // Shown once the choice is tapped: a tick on a right one, a cross on a wrong one.
    eng::Handle<eng::GameObject> rightMark;
    eng::Handle<eng::GameObject> wrongMark;
    std::string correctSFX = "correct";
    std::string wrongSFX = "wrong";

private:
    void Reveal(const eng::Handle<eng::GameObject>& mark, const std::string& clip) const;

    bool isAnswered_ = false;
};

}  // namespace tovarra
