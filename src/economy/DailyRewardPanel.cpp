#include "economy/DailyRewardPanel.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DailyRewardPanel);

bool DailyRewardPanel::IsShowing() {
    DailyRewardPanel* panel = Instance();
    return panel != nullptr && panel->isOpen();
}

}  // namespace tovarra
