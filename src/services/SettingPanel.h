#pragma once

#include "engine/Event.h"

namespace tovarra {

// Stand-in for the settings the game core reads: process-wide flags loaded from the profile and
// the event sent when one changes.
class SettingPanel {
public:
    static inline bool isSFXEnabled = true;
    static inline bool isLowSettings = false;
    static inline bool isRandom = true;

    // Reads "SoundOn", "LowSettings" and "RandomLevel".
    static void LoadFromProfile();
    static void SetLowSettings(bool low);
    static void SetRandom(bool random);
    // Flip "SoundOn": off stops the lava loop and ambience at once and tells every hum through
    // onSoundChanged; on plays the click, so the player hears the switch. Returns the new state.
    static bool SFXToggle();
    // Flip "MusicOn": off pauses the track, on resumes it. Returns the new state.
    static bool MusicToggle();

    static eng::Event<>& onChangedListener();
    static eng::Event<bool>& onSoundChanged();
};

}  // namespace tovarra
