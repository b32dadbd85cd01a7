#pragma once

#include "core/common/Singleton.h"
#include "engine/WallClock.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the daily-reward panel; the home screen checks whether it is open.
class DailyRewardPanel : public Panel, public Singleton<DailyRewardPanel> {
    TOVARRA_COMPONENT(DailyRewardPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    static bool IsShowing();
    // The two times fall on the same calendar day.
    static bool IsSameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b);
};

}  // namespace tovarra
