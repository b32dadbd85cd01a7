#pragma once

#include "core/common/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The home screen, for now a card: the game's name, the level the player is at, and Play.
// It lies under every other panel, so it never takes the back key itself.
class Home : public Panel, public Singleton<Home> {
    TOVARRA_COMPONENT(Home)
public:
    static constexpr const char* kPlayIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kSettingsIcon = "sprites/ui/icon_settings.svg";
    static constexpr float kMenuMusicVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    void PostInit() override;
    void SetUp();
    void Show();
    void Hide();
    void Active();
    // Starts the level the campaign is at, as the Play button does.
    void Play();
    // The campaign level Play starts: the unlocked one, within the campaign's length.
    static int NextLevel();
    static void OpenSettings();

    // The picture behind the home card: the two heroes under the title, in the camera's rest
    // view. Shown only while home is.
    eng::Handle<eng::GameObject> backdrop;

    bool isStarted = false;
    bool isShown = false;
    int setUpCount = 0;

protected:
    bool usesBackStack() const override { return false; }

private:
    void ShowCard();
    void ShowBackdrop(bool shown);
};

}  // namespace tovarra
