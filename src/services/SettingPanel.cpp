#include "services/SettingPanel.h"

#include "core/PrefInfo.h"
#include "core/PrefKeys.h"
#include "engine/Log.h"

namespace tovarra {

void SettingPanel::LoadFromProfile() {
    isSFXEnabled = PrefInfo::GetFlag(pref_keys::kSoundOn, true);
    isLowSettings = PrefInfo::GetFlag(pref_keys::kLowSettings, false);
    isRandom = PrefInfo::GetFlag(pref_keys::kRandomLevel, true);
}

void SettingPanel::SetLowSettings(bool low) {
    isLowSettings = low;
    PrefInfo::SetFlag(pref_keys::kLowSettings, low);
    eng::Log::Info("SettingPanel.isLowSettings={}", low);
    onChangedListener().Invoke();
}

void SettingPanel::SetRandom(bool random) {
    isRandom = random;
    PrefInfo::SetFlag(pref_keys::kRandomLevel, random);
    eng::Log::Info("SettingPanel.isRandom={}", random);
    onChangedListener().Invoke();
}

Signal<>& SettingPanel::onChangedListener() {
    static Signal<> signal;
    return signal;
}

Signal<bool>& SettingPanel::onSoundChanged() {
    static Signal<bool> signal;
    return signal;
}

}  // namespace tovarra
