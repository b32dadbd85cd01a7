#include "ui/Home.h"

#include <algorithm>
#include <optional>

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "hero/CameraShake.h"
#include "hero/OnScreenKeyHandler.h"
#include "services/SFX.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {
namespace {

// Nothing to steer at home: the on-screen keys would only sit under the card.
void ShowOnScreenKeys(bool shown) {
    if (OnScreenKeyHandler* keys = OnScreenKeyHandler::Instance()) {
        keys->gameObject().SetActive(shown);
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Home);

void Home::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("backdrop", backdrop);
}

void Home::ShowBackdrop(bool shown) {
    eng::GameObject* picture = backdrop.Get();
    if (picture == nullptr) {
        return;
    }
    picture->SetActive(shown);
    if (shown) {
        // The backdrop is laid out for the camera at rest, wherever the last level left it.
        if (CameraShake* camera = CameraShake::Instance()) {
            camera->Restore();
        }
    }
}

void Home::PostInit() {
    eng::Log::Info("Home.PostInit");
    // The card's texts are written when it shows; a language switch writes them again.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (isShown) {
            ShowCard();
        }
    });
}

void Home::SetUp() {
    ++setUpCount;
    eng::Log::Info("Home.SetUp");
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayMusic(SFX::menutheme, kMenuMusicVolume);
        sound->StopAmbience();
    }
    isStarted = false;
}

void Home::Show() {
    isShown = true;
    eng::Log::Info("Home.Show");
    Open();
    ShowOnScreenKeys(false);
    ShowBackdrop(true);
    ShowCard();
}

void Home::Hide() {
    isShown = false;
    eng::Log::Info("Home.Hide");
    const bool wasOpen = isOpen();
    Close();
    if (wasOpen) {
        ShowOnScreenKeys(true);
        ShowBackdrop(false);
    }
}

void Home::Active() {
    Show();
}

int Home::NextLevel() {
    const int unlocked = std::max(PrefInfo::GetTotalUnlockedLevel(GameMode::Block), 1);
    const std::optional<int> total = LevelMenu::TotalLevel(GameMode::Block);
    return total ? std::min(unlocked, std::max(*total, 1)) : unlocked;
}

void Home::OpenSettings() {
    if (SettingPanel* settings = SettingPanel::Instance()) {
        settings->SetUp(false);
    }
}

void Home::Play() {
    if (!LevelMenu::PlayChallenge(NextLevel(), GameMode::Block)) {
        eng::Log::Warn("Home: no controller to start a level");
    }
}

void Home::ShowCard() {
    ChoiceCard* shown = Card();
    if (shown == nullptr) {
        return;
    }
    const eng::Localization& texts = eng::Localization::Shared();
    const std::string level =
        texts.Get("/Common/LevelText", "Level") + " " + std::to_string(NextLevel());
    shown->Show(
        level, texts.Get("/Home/NewLevelEveryWeek", ""),
        {{kPlayIcon, texts.Get("/Common/PlayText", "Play"), [this] { Play(); }},
         {kSettingsIcon, texts.Get("/Settings/SettingsText", "Settings"), [] { OpenSettings(); }}});
}

}  // namespace tovarra
