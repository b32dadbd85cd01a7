#pragma once

#include <vector>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace tovarra {

class ModeButton;

// The row of challenge-mode tiles on the home screen.
class ModeButtonManager : public eng::Component, public Singleton<ModeButtonManager> {
    TOVARRA_COMPONENT(ModeButtonManager)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // Collects the tiles under `holder` the first time.
    void SetUp();
    // Shows the row with the home screen, each tile read afresh.
    void SetShown(bool shown);
    // Starts the mode's level the player is at.
    void OnSelected(GameMode mode);

    eng::Handle<eng::GameObject> holder;
    // Opens the campaign's level grid.
    eng::Handle<eng::Button> levelsBtn;
    std::vector<eng::Handle<ModeButton>> buttons;
};

}  // namespace tovarra
