#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "economy/Item.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// Shown when a trial has run out: keep the skin for good (videos or coins, by its shop tab) or
// wear it for another trial. The close button comes a moment later, so the offer is seen.
class TrialExpriredPanel : public CardPanel, public Singleton<TrialExpriredPanel> {
    TOVARRA_COMPONENT(TrialExpriredPanel)
public:
    static constexpr float kCloseDelaySeconds = 3.0f;
    static constexpr float kOpenVolume = 1.0f;
    static constexpr int kVideoTab = 0;
    static constexpr int kProgressTab = 1;
    static constexpr int kCoinTab = 2;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }
    // Reads the skin under trial; call it before the trial is cleared.
    void SetUp();
    void OnPurchaseCoin();
    void OnPurchaseAd();
    void OnTry();
    void NoThank();
    void ShowClose();
    void OnBack() override;

    eng::Handle<eng::SkeletonAnimation> redAnim;
    eng::Handle<eng::SkeletonAnimation> blueAnim;
    std::string rewardSFX = "trial_over";
    eng::Handle<eng::Label> adCountText;
    eng::Handle<eng::Label> priceText;
    eng::Handle<eng::Image> iconImg;
    eng::Handle<eng::GameObject> adButton;
    eng::Handle<eng::GameObject> coinBtn;
    eng::Handle<eng::GameObject> tryBtn;
    eng::Handle<eng::GameObject> tryBtn2;
    eng::Handle<eng::GameObject> closeBtn;
    int skin = -1;
    std::vector<int> coinPrices;
    Item currentItem;

private:
    int CoinPrice() const;
    void Keep();

    eng::RoutineHandle showClose_;
};

}  // namespace tovarra
