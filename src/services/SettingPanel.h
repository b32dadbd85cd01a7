#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Singleton.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/panels/Panel.h"

namespace eng {
class Label;
}

namespace tovarra {

// The player's switches (sound effects, music, vibration, random levels and the language),
// each written through to the profile at once. The same screen is the pause screen in a level.
// The switches themselves are process-wide, so sound code reads them whether or not the screen
// exists.
class SettingPanel : public Panel, public Singleton<SettingPanel> {
    TOVARRA_COMPONENT(SettingPanel)
public:
    static inline bool isSFXEnabled = true;
    static inline bool isLowSettings = false;
    static inline bool isRandom = true;
    // Whether the build offers the debug row; off unless the build turns it on.
    static constexpr bool kHasDebugRow =
#ifdef TOVARRA_DEBUG_MENU
        true;
#else
        false;
#endif

    // Reads "SoundOn", "LowSettings" and "RandomLevel".
    static void LoadFromProfile();
    static void SetLowSettings(bool low);
    static void SetRandom(bool random);
    // Flip "SoundOn": off stops the lava loop and ambience at once and tells every hum through
    // onSoundChanged; on plays the click, so the player hears the switch. Returns the new state.
    static bool SFXToggle();
    // Flip "MusicOn": off pauses the track, on resumes it. Returns the new state.
    static bool MusicToggle();
    static bool VibrationToggle();
    static bool RandomlevelToggle();
    // The debug row's level: the entered number clamped to the mode's levels, or nothing when
    // the text is no number.
    static std::optional<int> DebugLevel(std::string_view entered, int totalLevels);

    static eng::Event<>& onChangedListener();
    static eng::Event<bool>& onSoundChanged();

    void Awake() override {
        ClaimInstance(*this);
    }
    void OnDestroy() override;
    void PostInit() override;
    // Opens as the pause screen (a level in play) or the plain settings screen.
    void SetUp(bool isPaused);
    void Close() override;

    // The screen's buttons.
    void Sound();
    void Music();
    void Vibration();
    void Randomlevel();
    void Language();
    void ToHome();
    void Retry();
    // Starts the debug row's level through the level menu; false when none was started.
    bool ApplyDebugLevel(std::string_view entered);

    void OnLanguageChanged();

    // The debug row's level field, as entered.
    std::string level;
    bool isPaused() const {
        return isPaused_;
    }

    static constexpr std::string_view kSoundPath = "View/Card/Sound";
    static constexpr std::string_view kMusicPath = "View/Card/Music";
    static constexpr std::string_view kVibrationPath = "View/Card/Vibration";
    static constexpr std::string_view kRandomPath = "View/Card/Random";
    static constexpr std::string_view kLanguagePath = "View/Card/Language";

private:
    void Bind(std::string_view path, void (SettingPanel::*handler)());
    void ShowFaces(std::string_view path, bool on);
    void ShowAllFaces();
    void RefreshTexts();
    void ShowView(bool shown);
    void BindDebugRow();
    void StepDebugLevel(int step);
    void DebugLevelDown();
    void DebugLevelUp();
    void DebugApply();
    void DebugAddHeart();

    eng::Handle<eng::Label> version_;
    eng::Handle<eng::Label> langText_;
    eng::Event<const std::string&>::Token languageListener_ = 0;
    float timeScaleBefore_ = 1.0f;
    bool isPaused_ = false;
};

}  // namespace tovarra
