#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "economy/RewardData.h"
#include "engine/Archive.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/WallClock.h"
#include "ui/panels/CardPanel.h"
#include "ui/panels/CardText.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
}  // namespace eng

namespace tovarra {

class DailyRewardButton;

// One reward per calendar day along a fixed row of days. A claim stores the day and pays the
// tile's base reward at once; a coin or heart day may then be doubled once for a video, which
// adds the rest. Missed days never reset the row.
class DailyRewardPanel : public CardPanel, public Singleton<DailyRewardPanel> {
    TOVARRA_COMPONENT(DailyRewardPanel)
public:
    // Filled in by the screens above: the home screen's start guard and their message box.
    struct Hooks {
        // False when the home screen is starting something else; true otherwise, and the
        // home screen then waits until `releaseHome`.
        std::function<bool()> holdHome;
        std::function<void()> releaseHome;
        std::function<void(CardText message)> showMessage;
    };
    static Hooks& hooks();

    // The skin of this day brings a purse with it.
    static constexpr int kBonusSkin = 9;
    static constexpr int kBonusSkinCoins = 10000;
    static constexpr int kBonusSkinHearts = 10;
    static constexpr int kCoinPictures = 10;
    static constexpr float kWinVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp();
    void Refresh();
    // Claims today's tile, when there is one.
    void Claim();
    // The panel's big button: claims today's tile, or says to come back tomorrow.
    void ClaimOrExplain();
    void OnClaim(DailyRewardButton& tile);
    void X2Reward();
    void ShowMessage();
    void Close() override;

    static bool IsShowing();
    // The two times fall on the same calendar day.
    static bool IsSameDay(const eng::LocalDateTime& a, const eng::LocalDateTime& b);
    // A tile can be claimed now: not claimed today and the row not finished. Without a panel
    // the row is taken as unfinished.
    static bool CanClaimToday();
    // Raised after every claim, once the day is stored.
    static eng::Event<>& onClaimed();

    std::size_t TileCount() const { return buttons.size(); }
    DailyRewardButton* todayButton() const;
    DailyRewardButton* lastButton() const;

    // Content: the day tiles in order (each holds its day's reward), the sounds and targets.
    std::vector<eng::Handle<DailyRewardButton>> buttons;
    std::string winSFX = "reward";
    eng::Handle<eng::RectTransform> heartIcon;
    eng::Handle<eng::Button> claimAllBtn;
    eng::Handle<eng::Button> closeBtn;
    // The coming midnight, recomputed at every refresh.
    eng::LocalDateTime newDay;

private:
    void BindButtons();
    void Celebrate();
    void Reward(const RewardData& data, DailyRewardButton& tile, bool doubled);
    void RewardCoins(const RewardData& data, DailyRewardButton& tile, bool doubled);
    void RewardHearts(const RewardData& data, DailyRewardButton& tile, bool doubled);
    void RewardSkin(const RewardData& data);
    void FlyCoinsFrom(DailyRewardButton& tile);
    void FlyHeartsFrom(DailyRewardButton& tile, int amount);

    std::vector<RewardData> rewardDatas_;
    eng::Handle<DailyRewardButton> todayBtn_;
    eng::Handle<DailyRewardButton> lastButton_;
    bool holdsHome_ = false;
    // The bonus skin's purse is stored; its message waits for the skin's panel to close.
    bool bonusMessagePending_ = false;
};

}  // namespace tovarra
