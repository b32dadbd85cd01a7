/*
 * Runs the daily-reward row from opening to payment. SetUp asks the home screen to wait, lets
 * Refresh give each tile its state from the stored streak and last claim date, then opens the
 * panel. OnClaim moves that stored state on, pays through Reward by currency, and refreshes the
 * tiles. X2Reward goes through Reward again with `doubled` set once its video has paid. Answers
 * from the bonus panel and the video arrive through callbacks, which hold handles because the
 * panel or tile may be gone by then.
 */
#include "economy/DailyRewardPanel.h"

#include <utility>

#include "core/common/PrefInfo.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/CoinManager.h"
#include "economy/DailyRewardButton.h"
#include "economy/FlyEffect.h"
#include "economy/HeartManager.h"
#include "economy/RewardEffect.h"
#include "economy/RewardPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DailyRewardPanel);

// One shared set, built on first use, so it can be filled in before a panel exists. A hook left
// unset is an empty function, and calling one throws, which is why each use here tests it first.
DailyRewardPanel::Hooks& DailyRewardPanel::hooks() {
    static Hooks installed;
    return installed;
}

eng::Event<>& DailyRewardPanel::onClaimed() {
    static eng::Event<> event;
    return event;
}

void DailyRewardPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("buttons", buttons);
    archive.Field("winSFX", winSFX);
    archive.Field("heartIcon", heartIcon);
    archive.Field("claimAllBtn", claimAllBtn);
    archive.Field("closeBtn", closeBtn);
}

void DailyRewardPanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
}

void DailyRewardPanel::BindButtons() {
    // An unset button is skipped, so a layout without one of them still works. The click sound
    // comes before the action.
    const auto bind = [this](const eng::Handle<eng::Button>& holder,
                             void (DailyRewardPanel::*press)()) {
        if (eng::Button* button = holder.Get()) {
            button->onClick.Add(*this, [this, press] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
                }
                (this->*press)();
            });
        }
    };
    bind(claimAllBtn, &DailyRewardPanel::ClaimOrExplain);
    bind(closeBtn, &DailyRewardPanel::Close);
}

void DailyRewardPanel::SetUp() {
    // Returning before the hold is asked for keeps a second call from taking the home screen twice
    // for one Close.
    if (isOpen()) {
        return;
    }
    // With no hook installed the panel opens freely. A refusal leaves it closed with holdsHome_
    // untouched, so nothing has to be released.
    if (hooks().holdHome && !hooks().holdHome()) {
        return;
    }
    holdsHome_ = true;
    Refresh();
    Open();
    AnalyticsManager::LogEvent("DailyReward_Open");
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowBanner();
    }
}

void DailyRewardPanel::Refresh() {
    // The rewards are copied from the tiles once and kept while the number of tiles stays the
    // same. A missing tile still adds an empty reward, so index i means the same day in both
    // lists.
    if (rewardDatas_.size() != buttons.size()) {
        rewardDatas_.clear();
        for (const eng::Handle<DailyRewardButton>& tile : buttons) {
            rewardDatas_.push_back(tile ? tile->data : RewardData{});
        }
    }
    const eng::LocalDateTime now = PrefInfo::Now();
    const bool claimedToday = IsSameDay(now, PrefInfo::GetLastRewardTime());
    const int streak = PrefInfo::GetDailyStreak();
    // Emptied first because ClaimOrExplain reads an empty handle as nothing to claim today.
    todayBtn_.Reset();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        DailyRewardButton* tile = buttons[i].Get();
        if (tile == nullptr) {
            continue;
        }
        const int day = static_cast<int>(i);
        // The streak is the index of the next day to claim. With a streak of 2 and no claim today,
        // tiles 0 and 1 are received and tile 2 can be claimed, shown as day 3. After that claim
        // the streak is 3: tile 2 is received, and tile 3 is marked as today's but cannot be
        // claimed until the date changes.
        const bool canReceive = day == streak && !claimedToday;
        tile->SetUp(rewardDatas_[i], canReceive, day < streak, day == streak, day + 1);
        if (canReceive) {
            todayBtn_ = tile;
        }
    }
    newDay = now.Date().AddDays(1);
}

void DailyRewardPanel::Claim() {
    if (DailyRewardButton* today = todayBtn_.Get()) {
        today->OnClaim();
    }
}

void DailyRewardPanel::ClaimOrExplain() {
    if (todayBtn_) {
        Claim();
    } else {
        ShowMessage();
    }
}

// Pays whichever tile it is handed; which one may be claimed was settled by Refresh.
void DailyRewardPanel::OnClaim(DailyRewardButton& tile) {
    // X2Reward pays this tile again, as todayBtn_ no longer points to it after the refresh below.
    lastButton_ = &tile;
    // Read before the increase, so the event carries the index of the day being claimed: a streak
    // of 2 is logged as 2 and stored as 3.
    const int streak = PrefInfo::GetDailyStreak();
    // The day is stored before anything is paid, so no reward can be claimed twice.
    PrefInfo::SetNextRewardTime(PrefInfo::Now());
    PrefInfo::SetDailyStreak(streak + 1);
    AnalyticsManager::LogEvent("DailyReward_Day_" + AnalyticsManager::GetLevel(streak));
    Celebrate();
    Reward(tile.data, tile, false);
    Refresh();
    // Comes after Refresh, so listeners find the tiles and todayButton() already up to date.
    onClaimed().Invoke();
}

void DailyRewardPanel::Celebrate() {
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(winSFX), kWinVolume);
    }
}

// `doubled` marks the second payment after a video. Coins and hearts are then paid straight out,
// without offering the bonus panel again, and a skin is not given a second time.
void DailyRewardPanel::Reward(const RewardData& data, DailyRewardButton& tile, bool doubled) {
    switch (data.currency) {
        case Currency::Gold:
            RewardCoins(data, tile, doubled);
            break;
        case Currency::Heart:
            RewardHearts(data, tile, doubled);
            break;
        case Currency::Skin:
            if (!doubled) {
                RewardSkin(data);
            }
            break;
    }
}

void DailyRewardPanel::RewardCoins(const RewardData& data, DailyRewardButton& tile, bool doubled) {
    CoinHeartRewardPanel* bonus = CoinHeartRewardPanel::Instance();
    // Coins are added here only when the bonus panel is not used; on the other path that panel
    // stores them, and adding them here too would pay twice.
    if (doubled || bonus == nullptr) {
        CoinManager::AddCoin(data.amount);
        FlyCoinsFrom(tile);
        return;
    }
    AnalyticsManager::LogEvent("Mone_DailyGift_BonusGift_Open_Gold");
    eng::Handle<DailyRewardPanel> self = this;
    eng::Handle<DailyRewardButton> claimed = &tile;
    // The bonus panel stores the amount as it opens and its own video adds as much again.
    bonus->SetUp(data.amount, CoinHeartRewardPanel::Kind::Coin, [self, claimed](bool taken) {
        DailyRewardPanel* panel = self.Get();
        DailyRewardButton* from = claimed.Get();
        if (panel == nullptr || from == nullptr) {
            return;
        }
        // Taking the bonus has already doubled the reward, so the claimed mark is cleared before
        // Refresh sets the tile up again without its double offer. If it was declined, only the
        // pictures fly, as the base amount is already stored.
        if (taken) {
            from->ClearClaimed();
            panel->Refresh();
            AnalyticsManager::LogEvent("Mone_DailyGift_BonusGift_Claim_Gold");
        } else {
            panel->FlyCoinsFrom(*from);
        }
    });
}

// Follows RewardCoins, except that the direct path leaves storing the hearts to FlyHeartsFrom, and
// a declined bonus starts no flight from here.
void DailyRewardPanel::RewardHearts(const RewardData& data, DailyRewardButton& tile, bool doubled) {
    CoinHeartRewardPanel* bonus = CoinHeartRewardPanel::Instance();
    if (doubled || bonus == nullptr) {
        FlyHeartsFrom(tile, data.amount);
        return;
    }
    AnalyticsManager::LogEvent("Mone_DailyGift_BonusGift_Open_Heart");
    eng::Handle<DailyRewardPanel> self = this;
    eng::Handle<DailyRewardButton> claimed = &tile;
    bonus->SetUp(data.amount, CoinHeartRewardPanel::Kind::Heart, [self, claimed](bool taken) {
        DailyRewardPanel* panel = self.Get();
        DailyRewardButton* from = claimed.Get();
        if (panel == nullptr || from == nullptr || !taken) {
            return;
        }
        from->ClearClaimed();
        panel->Refresh();
        AnalyticsManager::LogEvent("Mone_DailyGift_BonusGift_Claim_Heart");
    });
}

// For a skin reward `amount` is the skin's number, not a quantity. Skin 9 also pays 10000 coins
// and 10 hearts, even when there is no skin panel to show it.
void DailyRewardPanel::RewardSkin(const RewardData& data) {
    if (RewardPanel* skins = RewardPanel::Instance()) {
        skins->SetUp(data.amount);
    }
    if (data.amount != kBonusSkin) {
        return;
    }
    // The purse is stored with the skin; only its message waits for the skin's panel.
    CoinManager::AddCoin(kBonusSkinCoins);
    HeartManager::AddHeart(kBonusSkinHearts);
    bonusMessagePending_ = true;
}

void DailyRewardPanel::Update() {
    if (!bonusMessagePending_) {
        return;
    }
    const RewardPanel* skins = RewardPanel::Instance();
    // Checked each frame until the skin panel is closed. A missing panel counts as closed, so the
    // message then comes at the next update.
    if (skins != nullptr && skins->isOpen()) {
        return;
    }
    // Cleared before the hook runs, so the message is asked for once per purse.
    bonusMessagePending_ = false;
    if (hooks().showMessage) {
        hooks().showMessage(CardText::Entry("/Common/DailySkinBonusText",
                                            "You have received\n10.000<sprite=0>\n10<sprite=1>"));
    }
}

// Pictures only: the coins are stored elsewhere, so a missing effect or rectangle costs the player
// nothing.
void DailyRewardPanel::FlyCoinsFrom(DailyRewardButton& tile) {
    RewardEffect* effect = RewardEffect::Instance();
    auto* from = tile.gameObject().GetComponent<eng::RectTransform>();
    if (effect != nullptr && from != nullptr) {
        effect->SetUp(kCoinPictures, *from, false, RewardEffect::kDailyTiles, 0.0f,
                      RewardEffect::kCoinSprite);
    }
}

void DailyRewardPanel::FlyHeartsFrom(DailyRewardButton& tile, int amount) {
    FlyEffect* effect = FlyEffect::Instance();
    auto* from = tile.gameObject().GetComponent<eng::RectTransform>();
    // FlyHearts both stores and shows the hearts, so without it they must be added here or they
    // would be lost.
    if (effect == nullptr || from == nullptr) {
        HeartManager::AddHeart(amount);
        return;
    }
    // The amount is also the number of pictures, so 5 hearts fly as five. With no heartIcon the
    // empty target makes the effect fly to the heart counter.
    effect->FlyHearts(
        amount, FlyEffect::OfElement(*from), amount,
        heartIcon ? FlyEffect::OfElement(*heartIcon.Get()) : FlyEffect::ScreenPoint{});
}

void DailyRewardPanel::X2Reward() {
    MasterControl* master = MasterControl::Instance();
    DailyRewardButton* last = lastButton_.Get();
    if (master == nullptr || last == nullptr) {
        return;
    }
    eng::Handle<DailyRewardPanel> self = this;
    eng::Handle<DailyRewardButton> claimed = last;
    master->ShowRewardedAd([self, claimed](bool paid) {
        DailyRewardPanel* panel = self.Get();
        DailyRewardButton* tile = claimed.Get();
        // Nothing is paid unless the video was completed and both the panel and the tile still
        // exist.
        if (!paid || panel == nullptr || tile == nullptr) {
            return;
        }
        panel->Celebrate();
        panel->Reward(tile->data, *tile, true);
        AnalyticsManager::LogEvent("Mone_DailyGift_X2Reward");
    });
}

void DailyRewardPanel::ShowMessage() {
    if (hooks().showMessage) {
        hooks().showMessage(
            CardText::Entry("/Common/ComeBack", "Come back tomorrow to claim your reward!"));
    }
}

void DailyRewardPanel::Close() {
    if (!isOpen()) {
        return;
    }
    if (MasterControl* master = MasterControl::Instance()) {
        master->HideBanner();
    }
    CardPanel::Close();
    // The flag is cleared before the hook is called, so one hold gives at most one release, even
    // if the hook leads back here.
    if (std::exchange(holdsHome_, false) && hooks().releaseHome) {
        hooks().releaseHome();
    }
}

bool DailyRewardPanel::IsShowing() {
    DailyRewardPanel* panel = Instance();
    return panel != nullptr && panel->isOpen();
}

bool DailyRewardPanel::IsSameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b) {
    // All three parts count: 3 May and 3 June share a day number but are different days.
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool DailyRewardPanel::CanClaimToday() {
    if (IsSameDay(PrefInfo::Now(), PrefInfo::GetLastRewardTime())) {
        return false;
    }
    const DailyRewardPanel* panel = Instance();
    // With 7 tiles a streak of 6 still leaves the last one to claim, while 7 means the row is
    // finished.
    return panel == nullptr || PrefInfo::GetDailyStreak() < static_cast<int>(panel->TileCount());
}

DailyRewardButton* DailyRewardPanel::todayButton() const {
    return todayBtn_.Get();
}

DailyRewardButton* DailyRewardPanel::lastButton() const {
    return lastButton_.Get();
}

}  // namespace tovarra
