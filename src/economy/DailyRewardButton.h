#pragma once

#include "economy/RewardData.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One day of the daily-reward row: its reward, its look (claimed, today, to come), the claim
// button while it is today's, and the double offer right after its claim.
class DailyRewardButton : public eng::Component {
    TOVARRA_COMPONENT(DailyRewardButton)
public:
    // Each pulse frame turns the phase by 6 degrees; the tile swells by a fifteenth at most.
    static constexpr float kPulseStepRadians = 0.10471976f;
    static constexpr float kPulseDepth = 1.0f / 15.0f;

    // The look the tile shows; tests and the driver read it.
    enum class Look { Unset, Claimed, Today, Coming };

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    void SetUp(const RewardData& reward, bool canReceive, bool wasReceived, bool isToday, int day);
    // The tile's claim button.
    void OnClaim();
    // The double button.
    void OnDoubleReward();
    // The claim just made from this tile; the next set-up shows the double offer.
    void MarkClaimed() { isClaimed = true; }
    void ClearClaimed() { isClaimed = false; }

    bool CanClaim() const;
    bool IsDoubleShown() const;
    bool isPulsing() const { return isPopUp; }
    Look look() const { return look_; }

    // Content: the day's reward, the tile's parts and pictures.
    RewardData data;
    eng::Handle<eng::Image> iconImg;
    eng::Handle<eng::Image> panelImg;
    std::string lockSprite = "sprites/ui/daily_tile_claimed.svg";
    std::string unlockSprite = "sprites/ui/daily_tile.svg";
    std::string currentSprite = "sprites/ui/daily_tile_today.svg";
    std::string x2Sprite = "sprites/ui/daily_tile_double.svg";
    eng::Handle<eng::Label> rewardText;
    eng::Handle<eng::Label> dayText;
    eng::Handle<eng::Button> claimBtn;
    eng::Handle<eng::GameObject> claimButton;
    eng::Handle<eng::GameObject> x2Button;
    eng::Handle<eng::GameObject> receiveMarkObj;
    eng::Handle<eng::GameObject> x2Transform;

private:
    void BindButtons();
    void ShowLook(Look look);
    void StopPulse();
    static void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);

    Look look_ = Look::Unset;
    float a = 0.0f;
    bool isPopUp = false;
    bool didReceived = false;
    bool isClaimed = false;
};

}  // namespace tovarra
