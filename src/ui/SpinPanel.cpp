/*
 * Runs the prize wheel: deals prizes onto the segments, spins, pays and offers to double. A free
 * or ad spin goes through BeginSpin, whose routine starts the motion; Update then steps the wheel
 * until OnSpinSucceed picks the entry and pays it through Reward. canSpin_ is the lock shared by
 * spinning and closing: a spin clears it and the stopped wheel sets it again. entries_ and lanes_
 * share one index, the segment number, so what a segment shows is what it pays.
 */
#include "ui/SpinPanel.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "core/common/HeroSkins.h"
#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementProgress.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/CoinManager.h"
#include "economy/FlyEffect.h"
#include "economy/FreeSpin.h"
#include "economy/HeartManager.h"
#include "economy/RewardDataField.h"
#include "economy/RewardEffect.h"
#include "economy/RewardPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"
#include "services/Vibration.h"
#include "ui/Home.h"
#include "ui/panels/PanelParts.h"

namespace tovarra {
namespace {

constexpr const char* kWheel = "View/Wheel Holder/";
constexpr const char* kActions = "View/Actions/";
constexpr int kBlueHero = 0;
constexpr int kRedHero = 1;

template <typename T>
eng::Handle<T> PartAt(eng::GameObject& root, std::string_view path) {
    return panel_parts::PartAt<T>(root, path, "SpinPanel");
}

eng::Handle<eng::GameObject> ObjectAt(eng::GameObject& root, std::string_view path) {
    return panel_parts::ObjectAt(root, path, "SpinPanel");
}

using panel_parts::IsActive;
using panel_parts::SetActive;

const char* CurrencyName(Currency currency) {
    switch (currency) {
        case Currency::Gold:
            return "Gold";
        case Currency::Heart:
            return "Heart";
        case Currency::Skin:
            return "Skin";
    }
    return "Gold";
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SpinPanel);

void SpinPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("rewardDatas", rewardDatas);
    archive.Field("rollSFX", rollSFX);
    archive.Field("winSFX", winSFX);
    archive.Field("startSFX", startSFX);
    archive.Field("winSFX2", winSFX2);
    archive.Field("startSFX2", startSFX2);
    archive.Field("musicSFX", musicSFX);
    archive.Field("joySFX", joySFX);
    archive.Field("coinSprite", coinSprite);
    archive.Field("coveredViews", coveredViews);
}

void SpinPanel::PostInit() {
    ClaimInstance(*this);
    // SetItem deals from a copy of this list, so a skin swapped for coins in one deal is a skin
    // again in the next and is judged afresh.
    defaultRewardDatas_ = rewardDatas;
    entries_ = rewardDatas;
    // A wrong count is logged but does not stop the panel: SetItem hides segments left without an
    // entry, and OnSpinSucceed pays nothing for a segment past the end of the list.
    if (rewardDatas.size() != SpinMotion::kSegments) {
        eng::Log::Error("SpinPanel: the wheel has {} entries where it shows {}", rewardDatas.size(),
                        SpinMotion::kSegments);
    }
    FindParts();
    BindActions();
    SetActive(view_, false);
    SetActive(stage_, false);
}

void SpinPanel::OnDestroy() {
    HeroSkins::onRefresh().Remove(refreshListener_);
    RewardPanel::onSkinChanged().Remove(rewardSkinListener_);
    ReleaseInstance(*this);
}

void SpinPanel::FindParts() {
    eng::GameObject& root = gameObject();
    const std::string wheel = kWheel;
    const std::string actions = kActions;
    view_ = ObjectAt(root, "View");
    stage_ = ObjectAt(root, "Stage");
    wheelTransform_ = PartAt<eng::RectTransform>(root, wheel + "Wheel");
    arrow_ = PartAt<eng::RectTransform>(root, wheel + "Arrow");
    lightsA_ = ObjectAt(root, wheel + "Lights A");
    lightsB_ = ObjectAt(root, wheel + "Lights B");
    lanes_.clear();
    if (eng::RectTransform* wheelRect = wheelTransform_.Get()) {
        // The order of the wheel's children becomes the segment number that SegmentAt results are
        // matched against, so reordering them in the scene changes which picture belongs to which
        // prize.
        for (const auto& child : wheelRect->gameObject().children()) {
            if (SpinLane* lane = child->GetComponent<SpinLane>()) {
                lanes_.emplace_back(lane);
            }
        }
    }
    freeSpinBtn_ = ObjectAt(root, actions + "Free Spin");
    adSpinBtn_ = ObjectAt(root, actions + "Ad Spin");
    x2RewardBtn_ = ObjectAt(root, actions + "X2");
    noThankBtn_ = ObjectAt(root, actions + "No Thanks");
    freeSpinTextPanel_ = ObjectAt(root, actions + "Free Spin Text");
    timeText_ = PartAt<eng::Label>(root, actions + "Free Spin Text/Time");
    heartIconTransform_ = PartAt<eng::RectTransform>(root, "View/Heart Target");
    blueAnim_ = PartAt<eng::SkeletonAnimation>(root, "Stage/Blue");
    redAnim_ = PartAt<eng::SkeletonAnimation>(root, "Stage/Red");
}

void SpinPanel::BindActions() {
    // Finds the button at a path and makes it play the click sound before running the handler. A
    // button that is not found is skipped, leaving its action without a trigger.
    const auto bind = [this](std::string_view path, void (SpinPanel::*handler)()) {
        eng::Handle<eng::Button> button = PartAt<eng::Button>(gameObject(), path);
        if (eng::Button* found = button.Get()) {
            found->onClick.Add(*this, [this, handler] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
                }
                (this->*handler)();
            });
        }
    };
    const std::string actions = kActions;
    bind(actions + "Free Spin", &SpinPanel::Spin);
    bind(actions + "Ad Spin", &SpinPanel::AdSpin);
    bind(actions + "X2", &SpinPanel::X2Reward);
    bind(actions + "No Thanks", &SpinPanel::ChooseNo);
    bind("View/Close", &SpinPanel::Close);
    // Both listeners redress the heroes only while the wheel is open. A change made while it is
    // closed is not lost, since SetUp dresses them on opening.
    refreshListener_ = HeroSkins::onRefresh().Add(*this, [this] {
        if (isOpen()) {
            DressHeroes();
        }
    });
    rewardSkinListener_ = RewardPanel::onSkinChanged().Add(*this, [this](int) {
        if (isOpen()) {
            DressHeroes();
        }
    });
}

void SpinPanel::SetUp() {
    Home* home = Home::Instance();
    const bool fromHome = home != nullptr && home->isShown();
    // Home's isStarted works as a claim: if it is already set, the wheel stays shut. Otherwise the
    // wheel takes it, and startedHome_ records that Close has to give it back.
    if (fromHome && home->isStarted) {
        return;
    }
    if (fromHome) {
        home->isStarted = true;
    }
    startedHome_ = fromHome;
    isStart_ = false;
    SetItem();
    for (auto* action : {&adSpinBtn_, &noThankBtn_, &freeSpinBtn_, &x2RewardBtn_}) {
        SetActive(*action, false);
    }
    ClearTime();
    const bool freeReady = FreeSpin::IsReady();
    // One spin button shows on opening, free or ad. The countdown goes with the ad button, and a
    // timer_ of zero lets the next Update write it without a delay.
    SetActive(freeReady ? freeSpinBtn_ : adSpinBtn_, true);
    isWaitingFreeSpin_ = !freeReady;
    timer_ = 0.0f;
    SetActive(view_, true);
    SetActive(stage_, true);
    PlaceStage();
    Cover(true);
    Open();
    DressHeroes();
    PlayHeroes(kBlueSpin, kRedSpin);
    AnalyticsManager::LogEvent("Spin_Open");
}

void SpinPanel::SetItem() {
    // Every entry as the editor set it, then drawn one by one from those left.
    std::vector<RewardData> left = defaultRewardDatas_;
    entries_.clear();
    while (!left.empty()) {
        // Range leaves out its upper bound: with three entries left it gives 0, 1 or 2. Erasing
        // the drawn entry means none is dealt twice, so the result is a shuffle.
        const int at = random().Range(0, static_cast<int>(left.size()));
        entries_.push_back(left[static_cast<std::size_t>(at)]);
        left.erase(left.begin() + at);
    }
    for (RewardData& entry : entries_) {
        // For a skin, amount is the skin's number. A skin already owned, or dealt before the first
        // free spin is recorded, becomes kSkinCoins coins. Currency, amount and icon must change
        // together, because the segment's picture and the payment both read this entry.
        if (entry.currency == Currency::Skin &&
            (!FreeSpin::IsFirstSpinMade() ||
             PrefInfo::IsUnlocked(entry.amount, PrefInfo::kSkinType))) {
            entry.currency = Currency::Gold;
            entry.amount = kSkinCoins;
            entry.icon = coinSprite;
        }
    }
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        SpinLane* lane = lanes_[i].Get();
        if (lane == nullptr) {
            continue;
        }
        if (i < entries_.size()) {
            lane->SetUp(entries_[i]);
        } else {
            lane->gameObject().SetActive(false);
        }
    }
}

void SpinPanel::Spin() {
    if (!canSpin_ || !isOpen()) {
        return;
    }
    // Cleared before anything else, so a second press does nothing and Close refuses until the
    // wheel stops. The free spin itself is not used up here but in OnSpinSucceed, once there is a
    // prize.
    canSpin_ = false;
    SetActive(freeSpinBtn_, false);
    ++spinCount_;
    adSpin_ = false;
    BeginSpin();
    ClearTime();
    AnalyticsManager::LogEvent("SpinPanel_FreeSpin");
    // Stored after the wheel was laid out, so the very first free spin shows no skin.
    FreeSpin::MarkFirstSpin();
}

void SpinPanel::AdSpin() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !canSpin_) {
        return;
    }
    // Numbers the request so that only the latest may start a spin: after two presses adRequests_
    // is 2, and an answer to request 1 is ignored. canSpin_ stays set while the video runs, so an
    // unpaid video leaves the wheel ready for another try.
    const int asked = ++adRequests_;
    auto answered = std::make_shared<bool>(false);
    // The answer may come after the panel is gone, so the callback holds a handle and checks it
    // rather than keeping a bare pointer.
    eng::Handle<SpinPanel> self(this);
    master->ShowRewardedAd([self, asked, answered](bool paid) {
        SpinPanel* panel = self.Get();
        // One spin per paid video, however often the video reports.
        if (!paid || *answered || panel == nullptr || panel->adRequests_ != asked ||
            !panel->canSpin_ || !panel->isOpen()) {
            return;
        }
        *answered = true;
        panel->canSpin_ = false;
        panel->adSpin_ = true;
        SetActive(panel->adSpinBtn_, false);
        ++panel->spinCount_;
        panel->BeginSpin();
        panel->ClearTime();
        AnalyticsManager::LogEvent("SpinPanel_AdSpin");
    });
}

void SpinPanel::BeginSpin() {
    // The first steps happen now, so the entries are laid out before the spin is counted.
    PlayHeroes(kBlueSpin, kRedSpin);
    // isSpinning_ stays false during the start wait, so without this Update would go on with the
    // countdown and bring back the text cleared below.
    isWaitingFreeSpin_ = false;
    ClearTime();
    Play(startSFX, 1.0f);
    // Deals the prizes anew, so a spin is played for a fresh layout and not for the one shown
    // before the press.
    SetItem();
    isStart_ = true;
    targetedBlock_ = random().Range(0, SpinMotion::kSegments);
    pointerPhase_ = 0.0f;
    pointerDip_ = 0.0f;
    // A routine left from the previous spin may still be waiting to start the music, which would
    // then play over this one.
    StopRoutine(spinRoutine_);
    spinRoutine_ = StartRoutine(DoSpin());
}

// Times the start of a spin. The wheel stands still through the first wait, since Update moves it
// only once isSpinning_ is set; the length at full speed and the rate are drawn per spin, then the
// music follows after a second wait.
eng::Routine SpinPanel::DoSpin() {
    co_await eng::WaitSeconds{kStartWaitSeconds};
    isSpinning_ = true;
    Play(startSFX2, 1.0f);
    const float fullSpeed =
        random().Range(SpinMotion::kMinFullSpeedSeconds, SpinMotion::kMaxFullSpeedSeconds);
    const float rate = random().Range(SpinMotion::kMinRate, SpinMotion::kMaxRate);
    motion_.Begin(fullSpeed, rate);
    co_await eng::WaitSeconds{kMusicWaitSeconds};
    Play(musicSFX, 1.0f);
}

void SpinPanel::Update() {
    if (!isOpen()) {
        return;
    }
    const float frameSeconds = time().deltaTime();
    playSFXTimer_ -= frameSeconds;
    StepLights(frameSeconds);
    StepPointer();
    StepArrow(frameSeconds);
    // The countdown gives way to a spin, and also waits while No Thanks is showing, because the
    // offer to double is still open. ChooseNo hides that button and so lets the countdown return.
    if (isSpinning_) {
        StepMotion(frameSeconds);
    } else if (isWaitingFreeSpin_ && !IsActive(noThankBtn_)) {
        StepCountdown(frameSeconds);
    }
}

void SpinPanel::StepMotion(float frameSeconds) {
    const bool stopped = motion_.Step(frameSeconds);
    if (eng::RectTransform* wheel = wheelTransform_.Get()) {
        wheel->gameObject().SetLocalRotation(motion_.angle());
    }
    if (stopped) {
        isSpinning_ = false;
        OnSpinSucceed();
    }
    CheckSegment();
}

// Reacts when another segment comes under the pointer. Vibration and the arrow's flick follow each
// change, while the roll sound keeps a gap of kRollSoundGapSeconds so that a fast wheel does not
// pile up copies of it. lastBlock_ is also what OnSpinSucceed pays from.
void SpinPanel::CheckSegment() {
    const int block = SpinMotion::SegmentAt(motion_.angle());
    if (block == lastBlock_) {
        return;
    }
    if (playSFXTimer_ <= 0.0f) {
        Play(rollSFX, kRollVolume);
        playSFXTimer_ = kRollSoundGapSeconds;
    }
    Vibration::Vibrate(kTickMilliseconds);
    arrowTilt_ = kArrowFlickDegrees;
    lastBlock_ = block;
}

// Plays one pulse of the arrow's scale, begun when BeginSpin sets the phase to 0. The dip follows
// half a sine wave, deepest at 1 / kPointerDepth near half of pi; a negative phase means at rest.
// The phase grows by a fixed step per frame, so the pulse's length depends on the frame rate.
void SpinPanel::StepPointer() {
    eng::RectTransform* arrow = arrow_.Get();
    if (arrow == nullptr || pointerPhase_ < 0.0f) {
        return;
    }
    if (pointerPhase_ < std::numbers::pi_v<float>) {
        // Each frame shows the dip of the step before, so the pulse starts and ends at rest.
        arrow->gameObject().SetLocalScale({1.0f - pointerDip_, 1.0f - pointerDip_});
        pointerDip_ = std::sin(pointerPhase_) / kPointerDepth;
        pointerPhase_ += kPointerStep;
        return;
    }
    arrow->gameObject().SetLocalScale({1.0f, 1.0f});
    pointerPhase_ = -1.0f;
}

void SpinPanel::StepArrow(float frameSeconds) {
    eng::RectTransform* arrow = arrow_.Get();
    if (arrow == nullptr || (arrowTilt_ <= 0.0f && arrow->gameObject().localRotation() == 0.0f)) {
        return;
    }
    // The tilt falls at a steady rate, and the clamp lands it on exactly zero, which the early
    // return above needs to see the arrow at rest.
    arrowTilt_ = std::max(0.0f, arrowTilt_ - kArrowReturnPerSecond * frameSeconds);
    // The wheel turns clockwise, so a segment's edge pushes the pointer's tip the same way.
    arrow->gameObject().SetLocalRotation(arrowTilt_);
}

void SpinPanel::StepLights(float frameSeconds) {
    lightsTimer_ -= frameSeconds;
    if (lightsTimer_ > 0.0f) {
        return;
    }
    // The period is chosen at each swap, so a spin that begins between swaps changes the rhythm
    // from the next swap on.
    lightsTimer_ = isSpinning_ ? kLightsSpinSeconds : kLightsRestSeconds;
    lightsSwapped_ = !lightsSwapped_;
    SetActive(lightsA_, !lightsSwapped_);
    SetActive(lightsB_, lightsSwapped_);
}

// Rewrites the time left once per kCountdownSeconds instead of each frame. Code that sets timer_
// to zero is asking for a rewrite on the next pass; once the free spin is ready, the text is
// hidden instead.
void SpinPanel::StepCountdown(float frameSeconds) {
    timer_ -= frameSeconds;
    if (timer_ > 0.0f) {
        return;
    }
    timer_ = kCountdownSeconds;
    if (FreeSpin::IsReady()) {
        ClearTime();
        return;
    }
    const std::string title =
        eng::Localization::Shared().Get(Loc::ID::Common::FreeSpinIn, "Free Spin in");
    if (eng::Label* text = timeText_.Get()) {
        text->SetText(title + "\n" + FreeSpin::Countdown(FreeSpin::SecondsLeft()));
    }
    SetActive(freeSpinTextPanel_, true);
}

void SpinPanel::OnSpinSucceed() {
    // Released before the segment is checked, so that even a stop on a segment without an entry
    // leaves the panel able to close or spin again.
    canSpin_ = true;
    eng::Log::Info("BLOCK: {} :{}", lastBlock_, entries_.size());
    if (lastBlock_ < 0 || static_cast<std::size_t>(lastBlock_) >= entries_.size()) {
        eng::Log::Error("SpinPanel: the wheel stopped on segment {}, which has no entry",
                        lastBlock_);
        SetActive(adSpinBtn_, true);
        return;
    }
    // Kept as a copy, because the reward screen or a video may answer later and must find this
    // prize whatever entries_ holds by then.
    currentResult_ = entries_[static_cast<std::size_t>(lastBlock_)];
    currentBlock_ = lastBlock_;
    AchievementProgress::Raise(AchievementKind::Spins);
    Play(winSFX2, 1.0f);
    Play(winSFX, 1.0f);
    if (!adSpin_) {
        // Used and paid in this same frame: a game ended from here on has lost nothing.
        FreeSpin::Use();
    }
    isWaitingFreeSpin_ = true;
    timer_ = 0.0f;
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
    eng::Log::Info("REWARD: {} {}", currentResult_.amount, CurrencyName(currentResult_.currency));
    const bool skin = currentResult_.currency == Currency::Skin;
    // A skin cannot be doubled, so it goes straight back to the ad spin button. Coins and hearts
    // first show X2 and No Thanks, and the ad spin returns through ChooseNo.
    canDouble_ = !skin;
    SetActive(adSpinBtn_, skin);
    SetActive(x2RewardBtn_, !skin);
    SetActive(noThankBtn_, !skin);
    ClearTime();
    // Comes after the buttons are set: if the reward screen's answer calls ChooseNo, its changes
    // must not be overwritten by the lines above.
    Reward(false);
    adSpin_ = false;
    Celebrate();
}

// Hands over currentResult_. The first call pays through the reward screen, or directly when there
// is none; a call with doubled set adds the same amount once more, so a prize of 50 coins comes to
// 100 in all. Skins go to RewardPanel whatever the flag.
void SpinPanel::Reward(bool doubled) {
    const RewardData entry = currentResult_;
    if (entry.currency == Currency::Skin) {
        if (RewardPanel* panel = RewardPanel::Instance()) {
            panel->SetUp(entry.amount);
        }
        DressHeroes();
        return;
    }
    const bool coins = entry.currency == Currency::Gold;
    if (doubled) {
        AnalyticsManager::LogEvent("SpinPanel_DoubleReward");
        if (coins) {
            CoinManager::AddCoin(entry.amount);
            FlyPictures(entry);
        } else if (FlyEffect* effect = FlyEffect::Instance(); effect && ResultIcon()) {
            effect->FlyHearts(entry.amount, FlyEffect::OfElement(*ResultIcon()), entry.amount,
                              heartIconTransform_ ? FlyEffect::OfElement(*heartIconTransform_.Get())
                                                  : FlyEffect::ScreenPoint{});
        } else {
            // Reached when there is no fly effect or no icon to start from: the hearts are then
            // added without a flight.
            HeartManager::AddHeart(entry.amount);
        }
        return;
    }
    AnalyticsManager::LogEvent(coins ? "Mone_Spin_BonusGift_Open_Gold"
                                     : "Mone_Spin_BonusGift_Open_Heart");
    CoinHeartRewardPanel* panel = CoinHeartRewardPanel::Instance();
    if (panel == nullptr) {
        // No reward screen to hand it over: paid here, at once.
        if (coins) {
            CoinManager::AddCoin(entry.amount);
        } else {
            HeartManager::AddHeart(entry.amount);
        }
        FlyPictures(entry);
        return;
    }
    // The reward screen stores the amount the moment it shows it.
    eng::Handle<SpinPanel> self(this);
    panel->SetUp(entry.amount,
                 coins ? CoinHeartRewardPanel::Kind::Coin : CoinHeartRewardPanel::Kind::Heart,
                 [self](bool bonusTaken) {
                     if (SpinPanel* spin = self.Get()) {
                         spin->OnRewardPanelAnswer(bonusTaken);
                     }
                 });
}

// Handles the reward screen's result. Without the bonus, the pictures fly and X2 stays on offer at
// the wheel; with it, the offer is withdrawn so that one prize is not doubled twice.
void SpinPanel::OnRewardPanelAnswer(bool bonusTaken) {
    eng::Log::Info("RESULT: {}", bonusTaken);
    if (!bonusTaken) {
        FlyPictures(currentResult_);
        return;
    }
    // Twice the amount is taken there; the wheel offers no second double.
    ChooseNo();
    AnalyticsManager::LogEvent(currentResult_.currency == Currency::Heart
                                   ? "Mone_Spin_BonusGift_Claim_Heart"
                                   : "Mone_Spin_BonusGift_Claim_Gold");
}

// Shows coins or hearts leaving the winning segment. Callers have the prize stored before coming
// here, so a missing icon or effect costs the player the animation and not the reward.
void SpinPanel::FlyPictures(const RewardData& entry) {
    eng::RectTransform* from = ResultIcon();
    if (from == nullptr) {
        return;
    }
    if (entry.currency == Currency::Gold) {
        if (RewardEffect* effect = RewardEffect::Instance()) {
            effect->SetUp(kCoinPictures, *from, true, RewardEffect::kRewardBonus, 0.0f,
                          RewardEffect::kCoinSprite);
        }
    } else if (FlyEffect* effect = FlyEffect::Instance()) {
        // The hearts are stored already; only their pictures fly.
        effect->SetUp(FlyEffect::kHeartGroup, FlyEffect::OfElement(*from),
                      heartIconTransform_ ? FlyEffect::OfElement(*heartIconTransform_.Get())
                                          : FlyEffect::ScreenPoint{},
                      {}, entry.amount);
    }
}

// Finds where the prize's picture sits on the wheel. Gives null before a first result, or when the
// segment, its icon or the icon's rect is missing, so callers must check.
eng::RectTransform* SpinPanel::ResultIcon() const {
    if (currentBlock_ < 0 || static_cast<std::size_t>(currentBlock_) >= lanes_.size()) {
        return nullptr;
    }
    const SpinLane* lane = lanes_[static_cast<std::size_t>(currentBlock_)].Get();
    eng::Image* icon = lane != nullptr ? lane->rewardIcon.Get() : nullptr;
    return icon != nullptr ? icon->gameObject().GetComponent<eng::RectTransform>() : nullptr;
}

void SpinPanel::X2Reward() {
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr || !canDouble_) {
        return;
    }
    eng::Handle<SpinPanel> self(this);
    // Ties the video to this result: if it was asked for at spin 3 and another spin has made the
    // count 4, the answer is dropped.
    const int result = spinCount_;
    master->ShowRewardedAd([self, result](bool paid) {
        SpinPanel* panel = self.Get();
        // Once per result: a second report of the same video, or a later spin, finds it spent.
        if (!paid || panel == nullptr || !panel->canDouble_ || panel->spinCount_ != result) {
            return;
        }
        // Must run before Reward: it clears canDouble_, which is what turns away a second report
        // of the same video.
        panel->ChooseNo();
        panel->Reward(true);
    });
}

// Ends the offer to double, whether it was declined, taken on the reward screen or paid for with a
// video. With No Thanks hidden and timer_ at zero, the countdown can show again on the next
// Update.
void SpinPanel::ChooseNo() {
    canDouble_ = false;
    SetActive(x2RewardBtn_, false);
    SetActive(noThankBtn_, false);
    SetActive(adSpinBtn_, true);
    timer_ = 0.0f;
}

void SpinPanel::Close() {
    // Refused during a spin, so the wheel cannot be left between the press and the payment.
    if (!canSpin_) {
        return;
    }
    // If the routine is still waiting to start the music, it must not do so after the panel has
    // closed.
    StopRoutine(spinRoutine_);
    Panel::Close();
    SetActive(view_, false);
    SetActive(stage_, false);
    Cover(false);
    // Gives back the claim on home only if this opening took it; otherwise the flag belongs to
    // something else and is left alone.
    if (Home* home = Home::Instance(); home != nullptr && startedHome_) {
        home->isStarted = false;
    }
    startedHome_ = false;
}

std::string SpinPanel::timeText() const {
    const eng::Label* label = timeText_.Get();
    return label != nullptr ? label->text : std::string{};
}

// Looks a button or text up by its short name. An unknown name gives false, the same as a hidden
// one, so a misspelt name goes unnoticed.
bool SpinPanel::IsShown(std::string_view action) const {
    const std::pair<std::string_view, const eng::Handle<eng::GameObject>*> actions[] = {
        {"FreeSpin", &freeSpinBtn_},
        {"AdSpin", &adSpinBtn_},
        {"X2", &x2RewardBtn_},
        {"NoThanks", &noThankBtn_},
        {"FreeSpinText", &freeSpinTextPanel_}};
    for (const auto& [name, object] : actions) {
        if (name == action) {
            return IsActive(*object);
        }
    }
    return false;
}

void SpinPanel::ClearTime() {
    if (eng::Label* text = timeText_.Get()) {
        text->SetText({});
    }
    SetActive(freeSpinTextPanel_, false);
}

void SpinPanel::Celebrate() {
    // The upper bound is excluded, hence the + 1: the names run from win1 up to the one numbered
    // kWinAnimations. The two heroes draw separately and may get the same one.
    const std::string blue = fmt::format("win{}", random().Range(1, kWinAnimations + 1));
    const std::string red = fmt::format("win{}", random().Range(1, kWinAnimations + 1));
    PlayHeroes(blue.c_str(), red.c_str());
    Play(joySFX, 1.0f);
}

void SpinPanel::PlayHeroes(const char* blue, const char* red) {
    if (eng::SkeletonAnimation* figure = blueAnim_.Get()) {
        figure->SetAnimation(blue, true);
    }
    if (eng::SkeletonAnimation* figure = redAnim_.Get()) {
        figure->SetAnimation(red, true);
    }
}

void SpinPanel::DressHeroes() {
    if (eng::SkeletonAnimation* figure = blueAnim_.Get()) {
        HeroSkins::DressEquipped(*figure, kBlueHero);
    }
    if (eng::SkeletonAnimation* figure = redAnim_.Get()) {
        HeroSkins::DressEquipped(*figure, kRedHero);
    }
}

// Hides the views behind the wheel and later brings them back. Only those that were active are
// remembered in uncovered_, so a view already hidden on opening stays hidden after closing.
void SpinPanel::Cover(bool covered) {
    if (covered) {
        uncovered_.clear();
        for (const eng::Handle<eng::GameObject>& view : coveredViews) {
            if (eng::GameObject* shown = view.Get(); shown != nullptr && shown->activeSelf()) {
                shown->SetActive(false);
                uncovered_.push_back(view);
            }
        }
        return;
    }
    for (const eng::Handle<eng::GameObject>& view : uncovered_) {
        SetActive(view, true);
    }
    uncovered_.clear();
}

void SpinPanel::PlaceStage() {
    // The heroes stand in the world under the wheel's open band, wherever the camera rests.
    eng::GameObject* stage = stage_.Get();
    const eng::Camera* camera = eng::Camera::main();
    if (stage != nullptr && camera != nullptr) {
        // Copied once per opening; the stage does not follow a camera that moves afterwards.
        stage->SetPosition(camera->gameObject().position());
    }
}

void SpinPanel::Play(const std::string& clip, float volume) const {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(clip), volume);
    }
}

}  // namespace tovarra
