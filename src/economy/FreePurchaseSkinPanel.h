#pragma once

#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// A tenth level's gift: a locked coin-tab skin, the player's to keep for one video.
class FreePurchaseSkinPanel : public CardPanel, public Singleton<FreePurchaseSkinPanel> {
    TOVARRA_COMPONENT(FreePurchaseSkinPanel)
public:
    static constexpr float kRewardVolume = 1.0f;
    static constexpr const char* kCelebrateAnimation = "wavehand";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }
    // Opens with a locked coin-tab skin drawn at random; false (and stays closed) when every
    // one is owned.
    bool SetUp();
    void Claim();
    void Skip();
    void OnBack() override { Skip(); }

    eng::Handle<eng::SkeletonAnimation> redAnim;
    eng::Handle<eng::SkeletonAnimation> blueAnim;
    std::string rewardSFX = "reward";
    eng::Handle<eng::GameObject> getBtn;
    eng::Handle<eng::GameObject> skipBtn;
    eng::Handle<eng::Label> skipText;
    eng::Handle<eng::Image> iconImg;
    int skin = -1;
};

}  // namespace tovarra
