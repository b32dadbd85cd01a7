#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Singleton.h"
#include "economy/RewardData.h"
#include "economy/SpinMotion.h"
#include "engine/Archive.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/SpinLane.h"
#include "ui/panels/Panel.h"

namespace eng {
class GameObject;
class Label;
class RectTransform;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// The lucky wheel: eight segments, each carrying one reward entry (coins, hearts or a skin),
// shuffled before every spin. One free spin a day, any number more for videos, and a coin or
// heart result doubled for one more. The wheel turns so many degrees per frame along
// drawn speeds, so at 60 frames a second a spin is the same for the same seed. Every result is
// paid, and a free spin marked used, in the frame the wheel stops.
class SpinPanel : public Panel, public Singleton<SpinPanel> {
    TOVARRA_COMPONENT(SpinPanel)
public:
    static constexpr float kStartWaitSeconds = 0.35f;
    static constexpr float kMusicWaitSeconds = 0.2f;
    // Game seconds between two roll ticks at most one of which sounds.
    static constexpr float kRollSoundGapSeconds = 0.08f;
    static constexpr float kRollVolume = 0.4f;
    static constexpr std::uint32_t kTickMilliseconds = 10;
    // Coins a skin entry pays instead when it cannot be won (owned, or the first spin ever).
    static constexpr int kSkinCoins = 1000;
    static constexpr int kCoinPictures = 10;
    static constexpr int kWinAnimations = 5;
    // The pointer pulses once at the start, a tenth of a half sine per frame, by up to 1/15.
    static constexpr float kPointerStep = 0.31415927f;
    static constexpr float kPointerDepth = 15.0f;
    // The pointer flicks against each segment's edge and falls back, degrees and per second.
    static constexpr float kArrowFlickDegrees = 16.0f;
    static constexpr float kArrowReturnPerSecond = 160.0f;
    static constexpr float kCountdownSeconds = 1.0f;
    // The ring's two sets of lights swap this often, resting and turning.
    static constexpr float kLightsRestSeconds = 0.5f;
    static constexpr float kLightsSpinSeconds = 0.1f;
    static constexpr const char* kBlueSpin = "spin1";
    static constexpr const char* kRedSpin = "spin2";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override;
    void PostInit() override;
    void Update() override;

    // Opens the wheel, unless home is already starting a level.
    void SetUp();
    // The buttons.
    void Spin();
    void AdSpin();
    void X2Reward();
    void ChooseNo();
    // Only between spins.
    void Close() override;

    // The wheel's entries in segment order, as the editor set them.
    std::vector<RewardData> rewardDatas;
    std::string rollSFX = "spin_tick";
    std::string winSFX = "win";
    std::string startSFX = "spin_start";
    std::string winSFX2 = "reward";
    std::string startSFX2 = "spin_whirl";
    std::string musicSFX = "spin_music";
    std::string joySFX = "cheer";
    // The picture of a skin entry paid in coins.
    std::string coinSprite = "sprites/ui/icon_coin.svg";
    // Screens under the wheel whose canvases would hide the heroes beside it while it is open.
    std::vector<eng::Handle<eng::GameObject>> coveredViews;

    bool canSpin() const { return canSpin_; }
    bool isSpinning() const { return isSpinning_; }
    int spinCount() const { return spinCount_; }
    int lastBlock() const { return lastBlock_; }
    int currentBlock() const { return currentBlock_; }
    const RewardData& currentResult() const { return currentResult_; }
    // The entries as they lie on the wheel now.
    const std::vector<RewardData>& entries() const { return entries_; }
    float wheelAngle() const { return motion_.angle(); }
    std::string timeText() const;
    // Whether an action ("FreeSpin", "AdSpin", "X2", "NoThanks", "FreeSpinText") shows.
    bool IsShown(std::string_view action) const;

private:
    void FindParts();
    void BindActions();
    void SetItem();
    void BeginSpin();
    eng::Routine DoSpin();
    void StepMotion(float frameSeconds);
    void CheckSegment();
    void StepPointer();
    void StepArrow(float frameSeconds);
    void StepLights(float frameSeconds);
    void StepCountdown(float frameSeconds);
    void OnSpinSucceed();
    void Reward(bool doubled);
    void OnRewardPanelAnswer(bool bonusTaken);
    void FlyPictures(const RewardData& entry);
    void ClearTime();
    void Celebrate();
    void PlayHeroes(const char* blue, const char* red);
    void DressHeroes();
    void Cover(bool covered);
    void PlaceStage();
    void Play(const std::string& clip, float volume) const;
    eng::RectTransform* ResultIcon() const;

    std::vector<RewardData> defaultRewardDatas_;
    std::vector<RewardData> entries_;
    std::vector<eng::Handle<SpinLane>> lanes_;
    std::vector<eng::Handle<eng::GameObject>> uncovered_;
    eng::Handle<eng::GameObject> view_, stage_;
    eng::Handle<eng::GameObject> freeSpinBtn_, adSpinBtn_, x2RewardBtn_, noThankBtn_;
    eng::Handle<eng::GameObject> freeSpinTextPanel_;
    eng::Handle<eng::GameObject> lightsA_, lightsB_;
    eng::Handle<eng::Label> timeText_;
    eng::Handle<eng::RectTransform> wheelTransform_, arrow_, heartIconTransform_;
    eng::Handle<eng::SkeletonAnimation> blueAnim_, redAnim_;
    eng::RoutineHandle spinRoutine_;
    eng::Event<>::Token refreshListener_ = 0;
    eng::Event<int>::Token rewardSkinListener_ = 0;

    SpinMotion motion_;
    bool isSpinning_ = false;
    bool isWaitingFreeSpin_ = false;
    bool isStart_ = false;
    bool canSpin_ = true;
    bool adSpin_ = false;
    bool canDouble_ = false;
    bool startedHome_ = false;
    int targetedBlock_ = -1;
    int spinCount_ = 0;
    int lastBlock_ = -1;
    int currentBlock_ = -1;
    int adRequests_ = 0;
    RewardData currentResult_;
    float playSFXTimer_ = 0.3f;
    float timer_ = 0.0f;
    float pointerPhase_ = -1.0f;
    float pointerDip_ = 0.0f;
    float arrowTilt_ = 0.0f;
    float lightsTimer_ = 0.0f;
    bool lightsSwapped_ = false;
};

}  // namespace tovarra
