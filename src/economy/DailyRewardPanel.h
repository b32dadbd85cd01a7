#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the daily-reward panel; the home screen checks whether it is open.
class DailyRewardPanel : public Panel, public Singleton<DailyRewardPanel> {
    TOVARRA_COMPONENT(DailyRewardPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    static bool IsShowing();
};

}  // namespace tovarra
