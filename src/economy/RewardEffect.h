#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "economy/RewardFlight.h"
#include "economy/RewardPicturePool.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Random.h"

namespace eng {
class RectTransform;
}

namespace tovarra {

// Coin and gem pictures flying from where a reward was won to a counter. It only shows the
// way: whoever grants the reward has stored it already. One run emits at a time; its pictures
// move in real time, so they keep going while the game is paused.
class RewardEffect : public eng::Component, public Singleton<RewardEffect> {
    TOVARRA_COMPONENT(RewardEffect)
public:
    using ScreenPoint = RewardFlight::ScreenPoint;

    // Destinations by index; the counters register themselves.
    static constexpr int kCoinCounter = 0;
    static constexpr int kHeartCounter = 1;
    static constexpr int kAchievementGems = 3;
    static constexpr int kAchievementCoins = 4;
    static constexpr int kDailyTiles = 5;
    static constexpr int kRewardBonus = 6;
    static constexpr int kResultCoins = 7;
    static constexpr int kTargetCount = 8;
    // Pictures per run, whatever the amount, and the time they are spread over (real seconds).
    static constexpr int kMaxPictures = 10;
    static constexpr float kQuickSpreadSeconds = 0.3f;
    static constexpr float kSpreadSeconds = 0.9f;
    static constexpr int kCoinSprite = 0;
    static constexpr int kGemSprite = 1;
    static constexpr float kCoinVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void Update() override;

    // A counter (or any destination) says where it is; the handle reads empty once it goes.
    static void RegisterTarget(int index, eng::Handle<eng::RectTransform> target);
    // Where destination `index` is on screen: its registered element, else a fixed place of
    // the HUD (coins top right, hearts beside them).
    static ScreenPoint Target(int index);

    // Starts a run of min(10, amount) pictures of `sprite` from `from` to destination
    // `target`; dropped while a run is emitting. A new run ends an earlier one's pictures.
    void SetUp(int amount, ScreenPoint from, bool quick, int target, float delay, int sprite);
    void SetUp(int amount, eng::RectTransform& from, bool quick, int target, float delay,
               int sprite);

    bool isActive() const { return isActive_; }
    std::size_t FlyingCount() const { return pool_.FlyingCount(); }
    std::size_t PictureCount() const { return pool_.size(); }
    int emittedCount() const { return emitted_; }

    // The pictures' parent; the effect's own object when left empty.
    eng::Handle<eng::GameObject> holderCoin;
    std::vector<std::string> sprites{"sprites/ui/icon_coin.svg", "sprites/ui/icon_gem.svg"};
    // Canvas units.
    eng::Vec2 pictureSize{72.0f, 72.0f};
    std::string coinSFX = "coin";
    // Fixed places of the destinations while no counter has registered, as shares of the
    // screen from its bottom-left corner.
    std::vector<eng::Vec2> fixedTargets{{0.83f, 0.95f}, {0.60f, 0.95f}, {0.83f, 0.95f},
                                        {0.83f, 0.95f}, {0.83f, 0.95f}, {0.83f, 0.95f},
                                        {0.83f, 0.95f}, {0.83f, 0.95f}};

private:
    void Emit();
    void Arrive(int sprite);
    static std::array<eng::Handle<eng::RectTransform>, kTargetCount>& Targets();
    static eng::Vec2 FixedPlace(int index);

    RewardPicturePool pool_;
    eng::Random random_{0x5EED};
    ScreenPoint from_;
    ScreenPoint to_;
    bool isActive_ = false;
    int count_ = 0;
    int emitted_ = 0;
    int sprite_ = kCoinSprite;
    float delay_ = 0.0f;
    float spacing_ = 0.0f;
    float untilNext_ = 0.0f;
};

}  // namespace tovarra
