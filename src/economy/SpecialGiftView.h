#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "level/GiftType.h"
#include "ui/panels/SubPanel.h"

namespace eng {
class Button;
class Image;
class RectTransform;
}  // namespace eng

namespace tovarra {

// One gift of the special-gift panel: 3000 coins, 3 hearts, a coin-shop skin for keeps or a
// trial of a video skin, each for one rewarded video. Coins and hearts are stored the moment
// the video pays, before anything flies.
class SpecialGiftView : public SubPanel {
    TOVARRA_COMPONENT(SpecialGiftView)
public:
    static constexpr int kGiftCoins = 3000;
    static constexpr int kGiftHearts = 3;
    static constexpr int kCoinPictures = 10;
    static constexpr int kNoSkin = -1;
    // Pooled effects shown where a level's gift box stood: the burst and the amount.
    static constexpr int kBurstEffect = 1;
    static constexpr int kAmountEffect = 3;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void SetUp() override;
    // The view's claim button: a rewarded video, then the gift.
    void Claim();

    int skin() const { return skin_; }

    GiftType gift = GiftType::Coin;
    eng::Handle<eng::Button> claimBtn;
    // Where flights start, and the skin's picture for the skin gifts.
    eng::Handle<eng::RectTransform> picture;
    eng::Handle<eng::Image> skinImg;
    std::string collectSFX = "coin";
    std::string heartSFX = "heart";
    std::string rewardSFX = "reward";

private:
    bool PickSkin();
    void Pay();
    void PayCoins(bool inLevel);
    void PayHearts(bool inLevel);
    void PaySkin();
    void PayTrial();
    void Finish(const std::string& levelEvent, const std::string& homeEvent);
    static std::string GiftName(GiftType gift);

    int skin_ = kNoSkin;
};

}  // namespace tovarra
