#pragma once

#include <string>

#include "economy/PrizeInfo.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One crate of the crate panel: closed until a key opens it, then its prize pops out of it. A
// coin prize is stored the moment the crate opens.
class RandomCrateButton : public eng::Component {
    TOVARRA_COMPONENT(RandomCrateButton)
public:
    // The closed chest's resting size, and the pop of the prize: each frame moves a fixed share
    // of the way, and a near-finished step snaps.
    static constexpr float kClosedScale = 0.46479f;
    static constexpr float kPopShare = 0.35f;
    static constexpr float kPopSnap = 0.02f;
    static constexpr float kPopWaitSeconds = 1.0f;
    static constexpr int kCoinPictures = 15;
    static constexpr float kCoinDelaySeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void SetUp(const PrizeInfo& prize);
    // A crate that is not opened shows whether a key is at hand for it.
    void SetState(bool active);
    // The crate's button.
    void SelectBox();

    bool isOpened() const { return isOpened_; }
    bool isLocked() const;
    const PrizeInfo& info() const { return info_; }

    eng::Handle<eng::Button> button;
    eng::Handle<eng::Image> iconImg;
    eng::Handle<eng::Image> chestImg;
    eng::Handle<eng::Label> descriptionText;
    eng::Handle<eng::GameObject> lockObj;
    eng::Handle<eng::GameObject> openObj;
    eng::Handle<eng::GameObject> iconTransform;
    std::string closedSprite = "sprites/ui/crate_closed.svg";
    std::string openSprite = "sprites/ui/crate_open.svg";

private:
    eng::Routine DoPop();
    void PayOut();

    PrizeInfo info_;
    bool isOpened_ = false;
    eng::RoutineHandle pop_;
};

}  // namespace tovarra
