/*
 * Logs an analytics event the first time level 1 starts and hides its object on later starts,
 * using a stored preference as the memory.
 */
#include "hero/HanTutLevel1.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "services/AnalyticsManager.h"

namespace tovarra {

extern const char* const kGameVersion;

TOVARRA_REGISTER_COMPONENT(HanTutLevel1);

std::string HanTutLevel1::EventName(std::string_view version) {
    std::string name(kEventPrefix);
    std::string dotted(version);
    // Version "1.2" gives "Tut_Level1_Version_1_2".
    std::replace(dotted.begin(), dotted.end(), '.', '_');
    return name + dotted;
}

void HanTutLevel1::Start() {
    // On other levels the object is left as it is and the preference stays untouched.
    if (CurrentRun::Level() != kTutorialLevel) {
        return;
    }
    if (PrefInfo::GetInt(pref_keys::kFirstTutHand) != 0) {
        gameObject().SetActive(false);
        return;
    }
    PrefInfo::SetInt(pref_keys::kFirstTutHand, 1);
    AnalyticsManager::LogEvent(EventName(kGameVersion));
}

}  // namespace tovarra
