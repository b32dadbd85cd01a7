/*
 * Congratulates the player on finishing a challenge mode and leads back to the campaign. SetUp
 * fills in the mode's name, picture and button text and opens the card; the button and the back
 * key both end in PlayNormalLevel. That either starts the campaign level or, without hearts,
 * closes the run and raises onOutOfHearts.
 */
#include "ui/FinishChallengePanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "economy/HeartManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "level/EffectManager.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishChallengePanel);

void FinishChallengePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("modeText", modeText);
    archive.Field("playText", playText);
    archive.Field("previewImg", previewImg);
    archive.Field("previewSprites", previewSprites);
    archive.Field("playButton", playButton);
    archive.Field("clip", clip);
}

void FinishChallengePanel::Awake() {
    ClaimInstance(*this);
    if (eng::Button* button = playButton.Get()) {
        button->onClick.Add(*this, [this] {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
            }
            PlayNormalLevel();
        });
    }
}

eng::Event<>& FinishChallengePanel::onOutOfHearts() {
    static eng::Event<> outOfHearts;
    return outOfHearts;
}

// Keeps the level between 1 and the number of levels there are: with 40 levels, 41 unlocked gives
// 40, and 0 unlocked gives 1.
int FinishChallengePanel::CampaignLevel() {
    return std::max(1, std::min(PrefInfo::GetTotalUnlockedLevel(GameMode::Block),
                                CurrentRun::TotalLevels(GameMode::Block)));
}

void FinishChallengePanel::SetUp(GameMode mode) {
    shownMode = mode;
    eng::Log::Info("FinishChallengePanel.SetUp mode={}", ModeName(mode));
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(clip), kClipVolume);
    }
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork();
    }
    // Mode number 1 uses picture 0. A mode without a picture fails the range check and leaves the
    // image as it was.
    const int index = ModeNumber(mode) - 1;
    if (eng::Image* preview = previewImg.Get();
        preview != nullptr && index >= 0 &&
        static_cast<std::size_t>(index) < previewSprites.size()) {
        preview->SetSprite(previewSprites[static_cast<std::size_t>(index)]);
    }
    if (eng::Label* text = modeText.Get()) {
        text->SetText(std::string(ModeName(mode)));
    }
    if (eng::Label* text = playText.Get()) {
        const eng::Localization& texts = eng::Localization::Shared();
        text->SetText(fmt::format("{}\n<size=25><color=#63231B>{} {}",
                                  texts.Get(kPlayNormalKey, kPlayNormalFallback),
                                  texts.Get(kLevelTextKey, kLevelTextFallback), CampaignLevel()));
    }
    Open();
}

void FinishChallengePanel::PlayNormalLevel() {
    if (!isOpen()) {
        return;
    }
    // Closing first makes a second press return at the check above. The level is worked out again
    // here rather than taken from the button's text.
    Close();
    if (HeartManager::currentHeart() >= 1) {
        CurrentRun::Start(CampaignLevel(), GameMode::Block);
        return;
    }
    // The run is closed before the event is raised, so listeners act after the level has been
    // left.
    CurrentRun::Close();
    onOutOfHearts().Invoke();
}

}  // namespace tovarra
