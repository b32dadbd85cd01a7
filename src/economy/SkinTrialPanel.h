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

// A result screen's offer to wear a locked video skin for a three-minute trial, for one video.
class SkinTrialPanel : public CardPanel, public Singleton<SkinTrialPanel> {
    TOVARRA_COMPONENT(SkinTrialPanel)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override { ClaimInstance(*this); }
    // Opens with a locked video skin drawn at random; false (and stays closed) when every one
    // is owned.
    bool SetUp();
    void OnTry();
    void NoThanks();
    void OnBack() override { NoThanks(); }

    eng::Handle<eng::SkeletonAnimation> redAnim;
    eng::Handle<eng::SkeletonAnimation> blueAnim;
    std::string rewardSFX;
    eng::Handle<eng::Label> skipText;
    eng::Handle<eng::Image> iconImg;
    eng::Handle<eng::GameObject> tryBtn;
    eng::Handle<eng::GameObject> skipBtn;
    int skin = -1;
};

}  // namespace tovarra
