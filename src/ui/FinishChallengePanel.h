#pragma once

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the screen shown when every open level of a challenge mode is done.
class FinishChallengePanel : public Panel, public Singleton<FinishChallengePanel> {
    TOVARRA_COMPONENT(FinishChallengePanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp(GameMode mode);
    GameMode shownMode = GameMode::Dungeon;
};

}  // namespace tovarra
