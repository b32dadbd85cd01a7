#include "economy/DailyRewardPanel.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DailyRewardPanel);

bool DailyRewardPanel::IsShowing() {
    DailyRewardPanel* panel = Instance();
    return panel != nullptr && panel->isOpen();
}

bool DailyRewardPanel::IsSameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace tovarra
