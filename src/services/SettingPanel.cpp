#include "services/SettingPanel.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/Log.h"
#include "services/SoundManager.h"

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

bool SettingPanel::SFXToggle() {
    SoundManager* sound = SoundManager::Instance();
    if (PrefInfo::GetFlag(pref_keys::kSoundOn, true)) {
        if (sound != nullptr) {
            sound->StopSFX();
            sound->StopAmbience();
        }
        PrefInfo::SetFlag(pref_keys::kSoundOn, false);
        isSFXEnabled = false;
        onSoundChanged().Invoke(false);
        return false;
    }
    PrefInfo::SetFlag(pref_keys::kSoundOn, true);
    isSFXEnabled = true;
    if (sound != nullptr) {
        sound->PlayClickSFX();
    }
    onSoundChanged().Invoke(true);
    return true;
}

bool SettingPanel::MusicToggle() {
    eng::Log::Info("Music");
    SoundManager* sound = SoundManager::Instance();
    if (PrefInfo::GetFlag(pref_keys::kMusicOn, true)) {
        if (sound != nullptr) {
            sound->PauseMusic();
        }
        PrefInfo::SetFlag(pref_keys::kMusicOn, false);
        return false;
    }
    if (sound != nullptr) {
        sound->ContinueMusic();
    }
    PrefInfo::SetFlag(pref_keys::kMusicOn, true);
    return true;
}

eng::Event<>& SettingPanel::onChangedListener() {
    static eng::Event<> signal;
    return signal;
}

eng::Event<bool>& SettingPanel::onSoundChanged() {
    static eng::Event<bool> signal;
    return signal;
}

}  // namespace tovarra
