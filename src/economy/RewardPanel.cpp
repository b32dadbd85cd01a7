/*
 * Runs one panel that either hands over a reward or offers one. Each set-up goes through `Begin`,
 * which records mode, skin and coins, opens the panel and clears the claimed flag; the set-up then
 * fills in words, pictures and buttons. Rewards granted or announced mark themselves claimed
 * straight away, so their button only closes. Offers stay unclaimed until `OnClaim` pays them,
 * either straight from the claim button or after the rewarded video that `Claim` starts.
 * `showing_` ties a video to the showing that asked for it.
 */
#include "economy/RewardPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/CoinManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RewardPanel);

void RewardPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("redAnim", redAnim);
    archive.Field("blueAnim", blueAnim);
    archive.Field("rewardSFX", rewardSFX);
    archive.Field("coinObj", coinObj);
    archive.Field("figuresObj", figuresObj);
    archive.Field("getBtn", getBtn);
    archive.Field("skipBtn", skipBtn);
    archive.Field("claimBtn", claimBtn);
    archive.Field("coinText", coinText);
    archive.Field("rewardText", rewardText);
    archive.Field("skipText", skipText);
}

void RewardPanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
    // A closed panel is skipped because `Begin` writes the skip text afresh at the next showing.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (isOpen()) {
            WriteTexts();
        }
    });
}

// Keeps the key as well as the words, so that `WriteTexts` can look the headline up again after a
// language change.
void RewardPanel::ShowHeadline(const char* key, const char* fallback) {
    headlineKey_ = key;
    headlineFallback_ = fallback;
    WriteTexts();
}

void RewardPanel::WriteTexts() {
    // `Begin` empties the key, so a headline kept from an earlier showing cannot overwrite the one
    // a set-up writes directly.
    if (!headlineKey_.empty()) {
        SetText(rewardText, eng::Localization::Shared().Get(headlineKey_, headlineFallback_));
    }
    if (skipWritten_) {
        WriteSkipText();
    }
}

// The remote configuration may word the skip button; without it, the table's words are used.
void RewardPanel::WriteSkipText() {
    skipWritten_ = true;
    const std::string remote = PrefInfo::GetString(pref_keys::kSkinRescueSkip, "");
    // A remote wording equal to the built-in "Lose it" counts as no wording of its own, so the
    // player gets the translated entry; a remote "No thanks" would be shown as it is in every
    // language.
    SetText(skipText, remote.empty() || remote == kSkipTextFallback
                          ? eng::Localization::Shared().Get(kSkipKey, kSkipTextFallback)
                          : remote);
}

eng::Event<int>& RewardPanel::onSkinChanged() {
    // Created on first use and shared by the whole program, so screens can subscribe before a
    // panel exists.
    static eng::Event<int> changed;
    return changed;
}

void RewardPanel::BindButtons() {
    // A holder that is missing or has no button is passed over, leaving the other buttons working.
    const auto bind = [this](const eng::Handle<eng::GameObject>& holder, auto press) {
        eng::GameObject* object = holder.Get();
        eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
        if (button != nullptr) {
            button->onClick.Add(*this, [this, press] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
                }
                (this->*press)();
            });
        }
    };
    bind(getBtn, &RewardPanel::Claim);
    bind(skipBtn, &RewardPanel::Close);
    bind(claimBtn, &RewardPanel::OnClaim);
}

void RewardPanel::Begin(Mode mode, int skin, int coin) {
    // A new number makes any video still running for an earlier showing stale; its callback
    // compares numbers and pays nothing.
    ++showing_;
    mode_ = mode;
    skin_ = skin;
    coin_ = coin;
    // Set-ups that have nothing left to pay must set this to true after calling `Begin`, never
    // before.
    isClaimed_ = false;
    headlineKey_.clear();
    Open();
    WriteSkipText();
}

void RewardPanel::SetUp(int skin) {
    // A negative skin takes the coin branch without being looked up.
    if (skin < 0 || PrefInfo::IsUnlocked(skin, PrefInfo::kSkinType)) {
        Begin(Mode::CoinsGranted, kNoSkin, kOwnedSkinCoins);
        ShowCoins(coin_);
        SetText(rewardText,
                eng::Localization::Shared().Get("/Reward/GrantedHeadline", kGrantedHeadline));
        // Earned now: the claim button only closes.
        CoinManager::AddCoin(coin_);
        isClaimed_ = true;
    } else {
        Begin(Mode::SkinGranted, skin, 0);
        SetText(rewardText,
                eng::Localization::Shared().Get("/Reward/GrantedHeadline", kGrantedHeadline));
        ShowFigures(skin, "run");
        Equip(skin);
        isClaimed_ = true;
        Celebrate();
    }
    ShowButtons(false);
}

void RewardPanel::SetUp_Notify(int skin) {
    Begin(Mode::SkinNotify, skin, 0);
    isClaimed_ = true;
    SetText(rewardText,
            eng::Localization::Shared().Get("/Reward/GrantedHeadline", kGrantedHeadline));
    ShowFigures(skin, "run");
    WriteSkipText();
    // The event name is built from the skip label, so the label has to be written first; "Lose it"
    // logs "SkinRescue_Lose_it".
    AnalyticsManager::LogEvent("SkinRescue_" + SkipEventText());
    onSkinChanged().Invoke(skin);
    Celebrate();
    ShowButtons(false);
}

// Leaves the reward unclaimed in both branches. With `ad` false only the claim button shows, and
// pressing it pays through `OnClaim` without a video.
void RewardPanel::SetUp(int reward, bool ad) {
    if (reward < 0) {
        // The gift gauge's offer: coins, shown as coins; no skin is looked up.
        Begin(Mode::CoinsOffer, kNoSkin, kGiftCoins);
        ShowHeadline(kGiftKey, kGiftHeadline);
        ShowCoins(coin_);
    } else {
        Begin(Mode::SkinOffer, reward, 0);
        SetText(rewardText,
                ad ? eng::Localization::Shared().Get("/Reward/OfferHeadline", kOfferHeadline)
                   : eng::Localization::Shared().Get("/Reward/GrantedHeadline", kGrantedHeadline));
        ShowFigures(reward, reward == 2 ? "run2" : "run");
    }
    ShowButtons(ad);
}

// Swaps the coins for the two figures. A negative skin still shows them, but in whatever skin and
// animation they had.
void RewardPanel::ShowFigures(int skin, const char* animation) {
    SetShown(coinObj, false);
    SetShown(figuresObj, true);
    if (skin < 0) {
        return;
    }
    const auto dress = [animation](const eng::Handle<eng::SkeletonAnimation>& figure,
                                   const std::string& name) {
        if (eng::SkeletonAnimation* shown = figure.Get()) {
            shown->skeleton().SetSkin(name);
            shown->SetAnimation(animation, true);
        }
    };
    // Skin 4 puts "4_1" on the blue figure and "4_2" on the red one.
    dress(blueAnim, fmt::format("{}_1", skin));
    dress(redAnim, fmt::format("{}_2", skin));
}

void RewardPanel::ShowCoins(int coins) {
    SetShown(figuresObj, false);
    SetShown(coinObj, true);
    SetText(coinText, std::to_string(coins));
}

// The claim button and the get/skip pair exclude each other; the banner is hidden in either case.
void RewardPanel::ShowButtons(bool offer) {
    SetShown(claimBtn, !offer);
    SetShown(skipBtn, offer);
    SetShown(getBtn, offer);
    if (MasterControl* master = MasterControl::Instance()) {
        master->HideBanner();
    }
}

void RewardPanel::Celebrate() {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(rewardSFX), kRewardVolume);
    }
}

void RewardPanel::Equip(int skin) {
    // A running trial is dropped first, as its later expiry would put the skin worn before the
    // trial back over the new one.
    if (PrefInfo::GetTrialSkin() != PrefInfo::kNoSkin) {
        PrefInfo::SetTrialSkin(PrefInfo::kNoSkin);
    }
    PrefInfo::SetUnlocked(skin, true, PrefInfo::kSkinType);
    PrefInfo::SetCurrentSkin(skin, PrefInfo::kSkinType);
    // Raised last, so listeners that read the stored skin find the new one already unlocked and
    // worn.
    onSkinChanged().Invoke(skin);
}

void RewardPanel::Claim() {
    MasterControl* master = MasterControl::Instance();
    if (!isOpen() || isClaimed_ || master == nullptr) {
        return;
    }
    // The video may outlast the panel, so the callback holds a handle and looks the panel up again
    // instead of keeping `this`.
    eng::Handle<RewardPanel> self = this;
    const int showing = showing_;
    master->ShowRewardedAd([self, showing](bool paid) {
        RewardPanel* panel = self.Get();
        // If showing 3 started the video and the panel has since been set up as showing 4, the
        // numbers differ and the new offer is not paid by the old video.
        if (!paid || panel == nullptr || panel->showing_ != showing || panel->isClaimed_) {
            return;
        }
        // Copied before `OnClaim`, whose listeners could set the panel up anew, so the event names
        // the skin this video was for.
        const int skin = panel->skin_;
        panel->OnClaim();
        AnalyticsManager::LogEvent("ENDGAME_REWARD_SKIN_" + AnalyticsManager::GetLevel(skin));
    });
}

void RewardPanel::OnClaim() {
    if (!isOpen()) {
        return;
    }
    if (!isClaimed_) {
        // Set before anything is paid, so a second call made from a listener or effect below
        // cannot pay twice.
        isClaimed_ = true;
        if (mode_ == Mode::CoinsOffer) {
            CoinManager::AddCoin(coin_);
            FlyCoins();
        } else if (mode_ == Mode::SkinOffer && skin_ >= 0) {
            for (const eng::Handle<eng::SkeletonAnimation>* figure : {&redAnim, &blueAnim}) {
                if (eng::SkeletonAnimation* shown = figure->Get()) {
                    shown->SetAnimation("wavehand", true);
                }
            }
            Equip(skin_);
        }
        Celebrate();
    }
    // Calls the base directly: this class's own `Close` would also log the event for a declined
    // offer.
    CardPanel::Close();
}

// Only for show: the coins are already added by the time this runs, so a missing effect or coin
// picture costs the player nothing.
void RewardPanel::FlyCoins() {
    RewardEffect* effect = RewardEffect::Instance();
    eng::GameObject* coins = coinObj.Get();
    eng::RectTransform* from =
        coins != nullptr ? coins->GetComponent<eng::RectTransform>() : nullptr;
    if (effect != nullptr && from != nullptr) {
        effect->SetUp(kCoinPictures, *from, true, RewardEffect::kCoinCounter, 0.0f,
                      RewardEffect::kCoinSprite);
    }
}

void RewardPanel::Close() {
    // Without this check, closing a panel that is not open would log another skip event.
    if (!isOpen()) {
        return;
    }
    CardPanel::Close();
    AnalyticsManager::LogEvent("SkinRescue_Close_" + SkipEventText());
}

// Takes the words actually on the button, so the event follows remote wording and language.
// Without a label it uses the fallback; "Lose it" becomes "Lose_it".
std::string RewardPanel::SkipEventText() const {
    const eng::Label* label = skipText.Get();
    std::string text = label != nullptr ? label->text : std::string(kSkipTextFallback);
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

void RewardPanel::SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void RewardPanel::SetText(const eng::Handle<eng::Label>& label, const std::string& text) {
    if (eng::Label* shown = label.Get()) {
        shown->SetText(text);
    }
}

}  // namespace tovarra
