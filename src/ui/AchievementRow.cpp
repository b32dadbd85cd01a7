/*
 * Shows one achievement as a row and pays out its tiers. SetUp copies the data, reads the progress
 * and the claimed tier from PrefInfo and calls ShowTier, which writes the texts, decides
 * canReceive_ and fills the bar. Claim pays only while canReceive_ is set; it stores the new tier,
 * pays, then runs SetUp again so the row moves on. The child handles are looked up in Awake, so a
 * SetUp before it finds them empty and shows nothing.
 */
#include "ui/AchievementRow.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinManager.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "level/EffectManager.h"
#include "services/AnalyticsManager.h"
#include "services/SFX.h"
#include "services/SoundManager.h"

namespace tovarra {
namespace {

// The rich-text pictures of the reward: a gem for a small reward, a coin for a large one.
constexpr int kGemTag = 3;
constexpr int kCoinTag = 0;

// Gives an empty handle when the child or its component is missing. Users test Get() before each
// use, so a row without some part still works and just leaves that part out.
template <typename T>
eng::Handle<T> RowPart(eng::GameObject& root, const char* path) {
    eng::GameObject* found = root.Find(path);
    T* part = found != nullptr ? found->template GetComponent<T>() : nullptr;
    return part != nullptr ? eng::Handle<T>(part) : eng::Handle<T>{};
}

void SetRowLabel(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

void PlayRowSound(SFX sound) {
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->PlaySFX(sound, AchievementRow::kSoundVolume);
    }
}

// Uses the same PaysCoins test as Pay, so the picture beside the number matches the currency that
// is added. Change both together.
std::string RewardText(int reward) {
    return fmt::format("{} <sprite={}>", reward,
                       AchievementData::PaysCoins(reward) ? kCoinTag : kGemTag);
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(AchievementRow);

// One event shared by all rows, created on the first call. A listener hears a claim on any row and
// is not told which one it was.
eng::Event<>& AchievementRow::onClaimed() {
    static eng::Event<> event;
    return event;
}

void AchievementRow::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("activeSprite", activeSprite);
    archive.Field("deactiveSprite", deactiveSprite);
}

void AchievementRow::Awake() {
    FindParts();
    if (eng::Button* claim = RowPart<eng::Button>(gameObject(), "Claim").Get()) {
        claim->onClick.Add(*this, [this] { Claim(); });
    }
}

void AchievementRow::FindParts() {
    eng::GameObject& root = gameObject();
    titleText_ = RowPart<eng::Label>(root, "Title");
    rewardText_ = RowPart<eng::Label>(root, "Reward");
    progressText_ = RowPart<eng::Label>(root, "Progress");
    progressBar_ = RowPart<eng::Image>(root, "Bar/Fill");
    claimBtnImg_ = RowPart<eng::Image>(root, "Claim");
    iconImg_ = RowPart<eng::Image>(root, "Icon");
    if (eng::GameObject* notice = root.Find("Claim/Notice")) {
        noticeObj_ = eng::Handle<eng::GameObject>(notice);
    }
}

void AchievementRow::SetUp(const AchievementData& shown) {
    // Claim passes data_ itself here, which makes this a self-assignment. Clearing data_ before
    // the copy would wipe the argument as well.
    data_ = shown;
    id = shown.id;
    progress_ = PrefInfo::GetAchivementProgress(id);
    // The stored level counts the claimed tiers, so it is also the index of the next tier to
    // claim. A negative value is raised to 0 to keep it usable as an index.
    level_ = std::max(PrefInfo::GetAchivementLevel(id), 0);
    ShowTier(level_ >= AchievementData::kTiers);
    // Has to follow ShowTier, which works out canReceive_ for the tier now shown.
    if (eng::GameObject* notice = noticeObj_.Get()) {
        notice->SetActive(canReceive_);
    }
    if (eng::Image* icon = iconImg_.Get()) {
        icon->SetSprite(data_.icon);
    }
}

void AchievementRow::ShowTier(bool allClaimed) {
    if (allClaimed) {
        level_ = AchievementData::kLastTier;
    }
    const int target = data_.targets[static_cast<std::size_t>(level_)];
    const std::string format = eng::Localization::Shared().Get(
        std::string(Loc::kAchievementTitlePrefix) + std::to_string(id), data_.title);
    eng::Log::Info("Achievement {}: {}", id, format);
    SetRowLabel(titleText_, AchievementData::Format(
                                format, allClaimed ? kUnknownTarget : std::to_string(target)));
    SetRowLabel(rewardText_, RewardText(data_.rewards[static_cast<std::size_t>(level_)]));
    // Reaching the target exactly is enough: with a target of 10, progress 10 can be claimed and 9
    // cannot.
    canReceive_ = !allClaimed && progress_ >= target;
    if (allClaimed) {
        // A fill still running from an earlier tier would otherwise go on overwriting the full bar
        // and its label.
        StopRoutine(fill_);
        ShowFill(1.0f, fmt::format("{}/{}", progress_, kUnknownTarget));
    } else {
        StartFill(progress_, target);
    }
    if (eng::Image* claim = claimBtnImg_.Get()) {
        claim->SetSprite(canReceive_ ? activeSprite : deactiveSprite);
    }
}

// Any earlier fill is stopped first, so two routines never write to the same bar. The row is reset
// to empty before the routine's opening pause, which would otherwise show the old amount.
void AchievementRow::StartFill(int to, int target) {
    StopRoutine(fill_);
    ShowFill(0.0f, fmt::format("0/{}", target));
    // An inactive row (the panel still closed) shows where the fill would end.
    if (!gameObject().activeInHierarchy()) {
        ShowFill(static_cast<float>(to) / static_cast<float>(target),
                 fmt::format("{}/{}", to, target));
        return;
    }
    fill_ = StartRoutine(DoFill(to, target));
}

eng::Routine AchievementRow::DoFill(int to, int target) {
    co_await eng::WaitRealSeconds{kFillPauseSeconds};
    const float end = static_cast<float>(to);
    float value = 0.0f;
    // The step shrinks with the gap: for a goal of 10 the value runs 0, 1.5, 2.775 and so on, and
    // the label shows 0, 1, 2. The value only approaches the goal, so the loop ends once the gap
    // is within kFillCloseEnough. A progress of 0 skips the loop.
    while (value < end - kFillCloseEnough) {
        ShowFill(value / static_cast<float>(target),
                 fmt::format("{}/{}", static_cast<int>(std::floor(value)), target));
        value += (end - value) * kFillShare;
        co_await eng::NextFrame{};
    }
    // Writes the exact end. The rounded-down label would otherwise stop one short, at 9 for a goal
    // of 10.
    ShowFill(end / static_cast<float>(target), fmt::format("{}/{}", to, target));
}

void AchievementRow::ShowFill(float share, std::string count) {
    if (eng::Image* bar = progressBar_.Get()) {
        // Progress may exceed the target: 25 of 10 gives a share of 2.5, drawn as a full bar,
        // while the label still reads 25/10.
        bar->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    }
    SetRowLabel(progressText_, std::move(count));
}

float AchievementRow::barShown() const {
    const eng::Image* bar = progressBar_.Get();
    return bar != nullptr ? bar->fillAmount : 0.0f;
}

void AchievementRow::Claim() {
    if (!canReceive_) {
        PlayRowSound(SFX::wrong);
        return;
    }
    // Cleared before anything is paid, so a second call arriving during this one takes the refusal
    // branch above. SetUp below works it out afresh for the next tier.
    canReceive_ = false;
    if (eng::GameObject* notice = noticeObj_.Get()) {
        notice->SetActive(false);
    }
    // Claiming tier 0 stores 1. Claiming the last tier stores kTiers, which SetUp reads as
    // everything claimed.
    const int tier = level_;
    // The tier is stored as paid before the wallet moves, so no replay of this tap pays twice.
    PrefInfo::SetAchivementLevel(id, tier + 1);
    Pay(data_.rewards[static_cast<std::size_t>(tier)]);
    AnalyticsManager::LogEvent(
        fmt::format("Achievement_Claim_{}_{}", id, AnalyticsManager::GetLevel(tier)));
    // Reads the level just stored and shows the next tier, which can be claimable at once if the
    // progress already covers it. Listeners of onClaimed therefore find the row up to date.
    SetUp(data_);
    onClaimed().Invoke();
    PlayRowSound(SFX::correct);
    if (EffectManager* effects = EffectManager::Instance()) {
        effects->PlayFireWork2();
    }
}

// The flying pictures are only decoration: without a RewardEffect or a claim button to start from
// they are skipped, and the wallet is still credited. Coins pass the fixed kCoinPictures to the
// effect, while gems pass the reward itself.
void AchievementRow::Pay(int reward) {
    RewardEffect* effect = RewardEffect::Instance();
    eng::Image* claim = claimBtnImg_.Get();
    eng::RectTransform* from =
        claim != nullptr ? claim->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (AchievementData::PaysCoins(reward)) {
        if (effect != nullptr && from != nullptr) {
            effect->SetUp(kCoinPictures, *from, true, RewardEffect::kAchievementCoins, 0.0f,
                          RewardEffect::kCoinSprite);
        }
        CoinManager::AddCoin(reward);
        return;
    }
    if (effect != nullptr && from != nullptr) {
        effect->SetUp(reward, *from, true, RewardEffect::kAchievementGems, 0.0f,
                      RewardEffect::kGemSprite);
    }
    CoinManager::AddGem(reward);
}

}  // namespace tovarra
