/*
 * Pays out a coin or heart reward as it opens and, after a paid video, the rest of its doubled
 * amount. SetUp resets the state, opens the panel and pays the base; ClaimBonus starts the video,
 * whose callback pays through GrantBonus and starts the timer that Update counts down to closing.
 * The showing number ties a late video result to the showing that asked for it. AnswerOnce gives
 * the caller one answer, whether the bonus pays first or the panel closes first.
 */
#include "economy/CoinHeartRewardPanel.h"

#include <fmt/format.h>

#include <utility>

#include "economy/CoinManager.h"
#include "economy/FlyEffect.h"
#include "economy/HeartManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinHeartRewardPanel);

void CoinHeartRewardPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("rewardText", rewardText);
    archive.Field("bonusText", bonusText);
    archive.Field("icon", icon);
    archive.Field("coinSprite", coinSprite);
    archive.Field("heartSprite", heartSprite);
    archive.Field("closeBtn", closeBtn);
    archive.Field("bonusBtn", bonusBtn);
    archive.Field("heartTarget", heartTarget);
    archive.Field("rewardSFX", rewardSFX);
}

void CoinHeartRewardPanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
}

void CoinHeartRewardPanel::BindButtons() {
    // Both buttons share this: a holder that is unset or carries no Button is skipped, and the
    // other is still bound.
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
    bind(bonusBtn, &CoinHeartRewardPanel::ClaimBonus);
    bind(closeBtn, &CoinHeartRewardPanel::Close);
}

void CoinHeartRewardPanel::SetUp(int amount, Kind kind, Callback callback) {
    // A panel still open answers its own caller first: one answer per showing.
    AnswerOnce(false);
    // A video started in an earlier showing carries the old number, so its result stops matching
    // once this rises.
    ++showing_;
    callback_ = std::move(callback);
    amount_ = amount;
    kind_ = kind;
    isClaimed_ = false;
    isAnswered_ = false;
    // Stops the closing timer of an earlier paid showing, which would otherwise shut this one.
    closeIn_ = -1.0f;
    const char* marker = kind == Kind::Heart ? "<sprite=1>" : "<sprite=0>";
    // Other leaves the icon and both texts as they were, and neither grant pays anything for it.
    if (kind != Kind::Other) {
        if (eng::Image* shown = icon.Get()) {
            shown->SetSprite(kind == Kind::Heart ? heartSprite : coinSprite);
        }
        if (eng::Label* text = rewardText.Get()) {
            text->SetText(fmt::format("+{}{}", amount, marker));
        }
        if (eng::Label* text = bonusText.Get()) {
            // This is the doubled total, not the extra: for 50 coins it reads +100, of which
            // GrantBase pays 50 and GrantBonus the other 50.
            text->SetText(fmt::format("+{}{}", kBonusFactor * amount, marker));
        }
    }
    SetShown(closeBtn, false);
    SetShown(bonusBtn, true);
    closeShownIn_ = kCloseShownSeconds;
    Open();
    GrantBase();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(rewardSFX), 1.0f);
    }
}

void CoinHeartRewardPanel::GrantBase() {
    // Zero and negative amounts are dropped, so a reward cannot take from the wallet.
    if (amount_ <= 0) {
        return;
    }
    if (kind_ == Kind::Coin) {
        CoinManager::AddCoin(amount_);
    } else if (kind_ == Kind::Heart) {
        HeartManager::AddHeart(amount_);
    }
}

void CoinHeartRewardPanel::Update() {
    const float step = time().deltaTime();
    // The step that crosses below zero fires once; the value then stays negative, so this test
    // fails until SetUp sets it again.
    if (closeShownIn_ >= 0.0f) {
        closeShownIn_ -= step;
        if (closeShownIn_ < 0.0f) {
            SetShown(closeBtn, true);
        }
    }
    if (closeIn_ >= 0.0f) {
        closeIn_ -= step;
        if (closeIn_ < 0.0f) {
            // This timer is set only after AnswerOnce(true) has been called, so the base Close is
            // enough and no answer is left to give.
            CardPanel::Close();
        }
    }
}

void CoinHeartRewardPanel::ClaimBonus() {
    MasterControl* master = MasterControl::Instance();
    if (!isOpen() || isClaimed_ || master == nullptr) {
        return;
    }
    // The video may outlast the panel, so its callback holds a handle and the showing number
    // instead of a bare pointer.
    eng::Handle<CoinHeartRewardPanel> self = this;
    const int showing = showing_;
    master->ShowRewardedAd([self, showing](bool paid) {
        CoinHeartRewardPanel* panel = self.Get();
        // A failed video leaves the panel as it was; a second paid one finds it claimed.
        if (!paid || panel == nullptr || panel->showing_ != showing || panel->isClaimed_) {
            return;
        }
        // Set before anything is paid, so a further result for this showing stops at the check
        // above.
        panel->isClaimed_ = true;
        panel->SetShown(panel->bonusBtn, false);
        panel->SetShown(panel->closeBtn, false);
        // If the three seconds are not up yet, Update would otherwise bring the close button back.
        panel->closeShownIn_ = -1.0f;
        panel->GrantBonus();
        panel->AnswerOnce(true);
        panel->closeIn_ = kPaidCloseSeconds;
    });
}

void CoinHeartRewardPanel::GrantBonus() {
    // The base is stored already; the bonus adds the rest of twice the amount.
    const int extra = (kBonusFactor - 1) * amount_;
    if (extra <= 0) {
        return;
    }
    eng::Image* shownIcon = icon.Get();
    eng::RectTransform* from =
        shownIcon != nullptr ? shownIcon->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (kind_ == Kind::Coin) {
        CoinManager::AddCoin(extra);
        // The coins are stored by now, so a missing effect or icon skips only the flying pictures.
        if (RewardEffect* effect = RewardEffect::Instance(); effect != nullptr && from != nullptr) {
            effect->SetUp(kBonusCoinPictures, *from, true, RewardEffect::kRewardBonus, 0.0f,
                          RewardEffect::kCoinSprite);
        }
    } else if (kind_ == Kind::Heart) {
        FlyEffect* effect = FlyEffect::Instance();
        // Without the effect or a starting point the hearts are added directly. Otherwise the
        // count is handed to FlyHearts and this method adds none itself.
        if (effect == nullptr || from == nullptr) {
            HeartManager::AddHeart(extra);
            return;
        }
        effect->FlyHearts(
            extra, FlyEffect::OfElement(*from), kBonusFactor * amount_,
            heartTarget ? FlyEffect::OfElement(*heartTarget.Get()) : FlyEffect::ScreenPoint{});
    }
}

void CoinHeartRewardPanel::Close() {
    // Both timers stop, so Update neither shows the button on a closed panel nor closes it a
    // second time.
    closeIn_ = -1.0f;
    closeShownIn_ = -1.0f;
    AnswerOnce(false);
    CardPanel::Close();
}

// The first call wins: after a paid bonus has answered true, the false from Close is ignored. The
// flag starts out true, so the first SetUp finds nobody to answer.
void CoinHeartRewardPanel::AnswerOnce(bool bonusTaken) {
    if (isAnswered_) {
        return;
    }
    isAnswered_ = true;
    eng::Log::Info("CoinHeartRewardPanel answers {}", bonusTaken);
    // The callback leaves the member before it runs, so one that calls SetUp again can store a new
    // callback without having it cleared here.
    if (Callback callback = std::exchange(callback_, {})) {
        callback(bonusTaken);
    }
}

bool CoinHeartRewardPanel::isCloseShown() const {
    const eng::GameObject* shown = closeBtn.Get();
    return shown != nullptr && shown->activeSelf();
}

bool CoinHeartRewardPanel::isBonusShown() const {
    const eng::GameObject* shown = bonusBtn.Get();
    return shown != nullptr && shown->activeSelf();
}

void CoinHeartRewardPanel::SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace tovarra
