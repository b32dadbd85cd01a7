/*
 * Runs the settings screen, which doubles as the pause screen, and the switches behind it. Buttons
 * bound in PostInit call handlers that flip a stored flag through a static toggle and show the
 * returned state on the row's On and Off faces. The profile holds the switches, and the static
 * fields are copies that the toggles and setters update with it. SetUp and Close work as a pair,
 * since a pause stops world time and Close sets it going again. The debug row steps a level number
 * and starts that level through the level menu.
 */
#include "services/SettingPanel.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/common/CurrentRun.h"
#include "core/common/Hearts.h"
#include "core/common/LevelMenu.h"
#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/LanguagePanel.h"
#include "services/SoundManager.h"

namespace tovarra {

extern const char* const kGameVersion;

namespace {

constexpr std::string_view kOnFace = "On";
constexpr std::string_view kOffFace = "Off";

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayClickSFX();
    }
}

std::string UpperCase(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SettingPanel);

// The second arguments for sound and random levels match those in the toggles and ShowAllFaces. If
// they differed, a row could show one state and flip from another.
void SettingPanel::LoadFromProfile() {
    isSFXEnabled = PrefInfo::GetFlag(pref_keys::kSoundOn, true);
    isLowSettings = PrefInfo::GetFlag(pref_keys::kLowSettings, false);
    isRandom = PrefInfo::GetFlag(pref_keys::kRandomLevel, true);
}

// Field and profile both change before the event, so a listener that reads either sees the new
// value.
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
    // The profile decides, not isSFXEnabled, so the flip is right even before LoadFromProfile has
    // run.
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
    // Must follow isSFXEnabled = true, because PlaySFX drops effects while that is false.
    PlayClick();
    onSoundChanged().Invoke(true);
    return true;
}

bool SettingPanel::MusicToggle() {
    SoundManager* sound = SoundManager::Instance();
    if (PrefInfo::GetFlag(pref_keys::kMusicOn, true)) {
        // Stored first, so a cross-fade still under way reads the switch as off.
        PrefInfo::SetFlag(pref_keys::kMusicOn, false);
        // The flag is already stored, so the choice holds even with no SoundManager around.
        if (sound != nullptr) {
            sound->PauseMusic();
        }
        return false;
    }
    PrefInfo::SetFlag(pref_keys::kMusicOn, true);
    if (sound != nullptr) {
        sound->ContinueMusic();
    }
    return true;
}

bool SettingPanel::VibrationToggle() {
    // Only the profile changes here: vibration has no static copy and raises no event.
    const bool on = !PrefInfo::GetFlag(pref_keys::kVibration, true);
    PrefInfo::SetFlag(pref_keys::kVibration, on);
    return on;
}

bool SettingPanel::RandomlevelToggle() {
    const bool on = !PrefInfo::GetFlag(pref_keys::kRandomLevel, true);
    PrefInfo::SetFlag(pref_keys::kRandomLevel, on);
    PlayClick();
    isRandom = on;
    onChangedListener().Invoke();
    return on;
}

std::optional<int> SettingPanel::DebugLevel(std::string_view entered, int totalLevels) {
    int level = 0;
    const char* end = entered.data() + entered.size();
    auto [at, error] = std::from_chars(entered.data(), end, level);
    // The whole text must be a number, so "12x" and " 5" give nothing, as does one too big for
    // int. With 50 levels "99" gives 50 and "-3" gives 1. A total below 1 is refused because clamp
    // needs its low bound not above its high one.
    if (entered.empty() || error != std::errc{} || at != end || totalLevels < 1) {
        return std::nullopt;
    }
    return std::clamp(level, 1, totalLevels);
}

eng::Event<>& SettingPanel::onChangedListener() {
    // Created on first use and shared by the whole process, so listeners can subscribe before a
    // panel exists.
    static eng::Event<> signal;
    return signal;
}

eng::Event<bool>& SettingPanel::onSoundChanged() {
    static eng::Event<bool> signal;
    return signal;
}

void SettingPanel::OnDestroy() {
    // The localization service outlives every scene.
    eng::Localization::Shared().languageChanged.Remove(languageListener_);
    ReleaseInstance(*this);
}

void SettingPanel::Bind(std::string_view path, void (SettingPanel::*handler)()) {
    eng::GameObject* object = gameObject().Find(path);
    eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
    // A missing object or button costs only its own handler; the other rows are still bound.
    if (button == nullptr) {
        eng::Log::Warn("SettingPanel: no button at {}", path);
        return;
    }
    button->onClick.Add(*this, [this, handler] { (this->*handler)(); });
}

void SettingPanel::PostInit() {
    ClaimInstance(*this);
    LoadFromProfile();
    Bind(kSoundPath, &SettingPanel::Sound);
    Bind(kMusicPath, &SettingPanel::Music);
    Bind(kVibrationPath, &SettingPanel::Vibration);
    Bind(kRandomPath, &SettingPanel::Randomlevel);
    Bind(kLanguagePath, &SettingPanel::Language);
    Bind("View/Card/Settings Layout/Close", &SettingPanel::Close);
    Bind("View/Card/Pause Layout/Resume", &SettingPanel::Close);
    Bind("View/Card/Pause Layout/Retry", &SettingPanel::Retry);
    Bind("View/Card/Pause Layout/Home", &SettingPanel::ToHome);
    if (eng::GameObject* label = gameObject().Find("View/Card/Version")) {
        version_ = label->GetComponent<eng::Label>();
    }
    if (eng::GameObject* label = gameObject().Find(fmt::format("{}/Code", kLanguagePath))) {
        langText_ = label->GetComponent<eng::Label>();
    }
    BindDebugRow();
    ShowAllFaces();
    RefreshTexts();
    eng::Localization& texts = eng::Localization::Shared();
    // Drops the listener of an earlier PostInit, so a repeated call does not leave two.
    texts.languageChanged.Remove(languageListener_);
    languageListener_ =
        texts.languageChanged.Add([this](const std::string&) { OnLanguageChanged(); });
    ShowView(false);
}

void SettingPanel::ShowView(bool shown) {
    // Only the View child is switched; the panel's own object keeps its active state.
    if (eng::GameObject* view = gameObject().FindChild("View")) {
        view->SetActive(shown);
    }
}

void SettingPanel::ShowFaces(std::string_view path, bool on) {
    eng::GameObject* row = gameObject().Find(path);
    if (row == nullptr) {
        return;
    }
    // Either face may be missing. With both present, one is shown and the other hidden.
    if (eng::GameObject* face = row->FindChild(kOnFace)) {
        face->SetActive(on);
    }
    if (eng::GameObject* face = row->FindChild(kOffFace)) {
        face->SetActive(!on);
    }
}

void SettingPanel::ShowAllFaces() {
    ShowFaces(kSoundPath, PrefInfo::GetFlag(pref_keys::kSoundOn, true));
    ShowFaces(kMusicPath, PrefInfo::GetFlag(pref_keys::kMusicOn, true));
    ShowFaces(kVibrationPath, PrefInfo::GetFlag(pref_keys::kVibration, true));
    ShowFaces(kRandomPath, PrefInfo::GetFlag(pref_keys::kRandomLevel, true));
}

void SettingPanel::RefreshTexts() {
    if (eng::Label* label = version_.Get()) {
        label->SetText(fmt::format(
            "{} {}", eng::Localization::Shared().Get(Loc::ID::Settings::VersionText, ""),
            kGameVersion));
    }
    if (eng::Label* label = langText_.Get()) {
        // The stored code is shown in capitals, "en" as "EN".
        label->SetText(UpperCase(PrefInfo::GetString(pref_keys::kLanguage, "en")));
    }
}

void SettingPanel::OnLanguageChanged() {
    RefreshTexts();
}

void SettingPanel::SetUp(bool paused) {
    // A second call while open would save the stopped time scale of 0 as the one to restore. A
    // finished level cannot be paused, though the plain settings still open there.
    if (isOpen() || (CurrentRun::IsLive() && CurrentRun::IsLevelDone() && paused)) {
        return;
    }
    isPaused_ = paused;
    if (paused) {
        timeScaleBefore_ = world().time().timeScale;
        world().time().timeScale = 0.0f;
    }
    // The flags can change while the screen is hidden, through SetRandom for one, so faces and
    // texts are brought up to date at each opening.
    ShowAllFaces();
    RefreshTexts();
    ShowView(true);
    if (eng::GameObject* layout = gameObject().Find("View/Card/Pause Layout")) {
        layout->SetActive(paused);
    }
    if (eng::GameObject* layout = gameObject().Find("View/Card/Settings Layout")) {
        layout->SetActive(!paused);
    }
    Open();
}

void SettingPanel::Close() {
    // isPaused_ stays set after closing, so without this check a second Close would write the old
    // time scale over the current one.
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    ShowView(false);
    if (isPaused_) {
        // A saved scale of 0 would leave the game frozen, so 1 takes its place; a saved 0.5 comes
        // back as 0.5.
        world().time().timeScale = timeScaleBefore_ > 0.0f ? timeScaleBefore_ : 1.0f;
    }
}

void SettingPanel::Sound() {
    ShowFaces(kSoundPath, SFXToggle());
}

void SettingPanel::Music() {
    eng::Log::Info("Music");
    ShowFaces(kMusicPath, MusicToggle());
}

void SettingPanel::Vibration() {
    eng::Log::Info("Vibration");
    ShowFaces(kVibrationPath, VibrationToggle());
}

void SettingPanel::Randomlevel() {
    ShowFaces(kRandomPath, RandomlevelToggle());
}

void SettingPanel::Language() {
    if (LanguagePanel* languages = LanguagePanel::Instance()) {
        languages->SetUp(false);
    }
}

void SettingPanel::ToHome() {
    // The panel closes first so that the time scale is back before the run is closed. Retry keeps
    // the same order.
    Close();
    CurrentRun::Close();
}

void SettingPanel::Retry() {
    Close();
    CurrentRun::Retry();
}

void SettingPanel::BindDebugRow() {
    eng::GameObject* row = gameObject().Find("View/Card/Debug");
    if (row == nullptr) {
        return;
    }
    // Set both ways, so a row left active in the scene is hidden in builds without the debug menu.
    row->SetActive(kHasDebugRow);
    if (!kHasDebugRow) {
        return;
    }
    Bind("View/Card/Debug/Minus", &SettingPanel::DebugLevelDown);
    Bind("View/Card/Debug/Plus", &SettingPanel::DebugLevelUp);
    Bind("View/Card/Debug/Apply", &SettingPanel::DebugApply);
    Bind("View/Card/Debug/AddHeart", &SettingPanel::DebugAddHeart);
}

void SettingPanel::StepDebugLevel(int step) {
    const int total = LevelMenu::TotalLevel(CurrentRun::Mode()).value_or(1);
    // An empty or unreadable level counts as 1, so with 10 levels the first Plus gives 2. The
    // stepped number is clamped again: Plus at 10 stays at 10 and Minus at 1 stays at 1.
    const int now = DebugLevel(level, total).value_or(1);
    level = std::to_string(DebugLevel(std::to_string(now + step), total).value_or(1));
    if (eng::GameObject* shown = gameObject().Find("View/Card/Debug/Level")) {
        if (eng::Label* label = shown->GetComponent<eng::Label>()) {
            label->SetText(level);
        }
    }
}

void SettingPanel::DebugLevelDown() {
    StepDebugLevel(-1);
}

void SettingPanel::DebugLevelUp() {
    StepDebugLevel(1);
}

void SettingPanel::DebugApply() {
    ApplyDebugLevel(level);
}

void SettingPanel::DebugAddHeart() {
    Hearts::Add(1);
}

bool SettingPanel::ApplyDebugLevel(std::string_view entered) {
    if (!kHasDebugRow) {
        return false;
    }
    const GameMode mode = CurrentRun::Mode();
    // An unknown total becomes 0 here, which DebugLevel refuses, so no level starts.
    // StepDebugLevel uses 1 instead to keep a number on show.
    const std::optional<int> level = DebugLevel(entered, LevelMenu::TotalLevel(mode).value_or(0));
    if (!level) {
        return false;
    }
    // Reached only with a usable level, so a bad entry leaves the screen open. Closing also
    // restores the time scale before the level starts.
    Close();
    return LevelMenu::PlayChallenge(*level, mode);
}

}  // namespace tovarra
