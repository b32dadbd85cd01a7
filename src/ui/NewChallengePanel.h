#pragma once

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the announcement of a newly opened challenge mode.
class NewChallengePanel : public Panel, public Singleton<NewChallengePanel> {
    TOVARRA_COMPONENT(NewChallengePanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp(GameMode mode);
    GameMode currentMode = GameMode::Dungeon;
};

}  // namespace tovarra
