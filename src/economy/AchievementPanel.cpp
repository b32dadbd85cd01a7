/*
 * Writes one log line with the achievement's id per call.
 */
#include "economy/AchievementPanel.h"

#include "engine/Log.h"

namespace tovarra {

void AchievementPanel::Check(int id) {
    eng::Log::Info("AchievementPanel.Check {}", id);
}

}  // namespace tovarra
