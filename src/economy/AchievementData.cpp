/*
 * Puts the target into the first placeholder of a title; a text without one comes back unchanged.
 */
#include "economy/AchievementData.h"

namespace tovarra {

std::string AchievementData::Format(std::string format, std::string_view target) {
    const std::size_t at = format.find(kTargetPlaceholder);
    if (at != std::string::npos) {
        format.replace(at, kTargetPlaceholder.size(), target);
    }
    return format;
}

}  // namespace tovarra
