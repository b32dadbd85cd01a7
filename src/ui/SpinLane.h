#pragma once

#include <string>

#include "economy/RewardData.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One segment of the wheel: the picture and amount of the entry it carries.
class SpinLane : public eng::Component {
    TOVARRA_COMPONENT(SpinLane)
public:
    void Reflect(eng::Archive& archive) override;

    // Shows `entry`: its picture, and "+amount" unless it is a skin.
    void SetUp(const RewardData& entry);
    // The wheel marks no segment; kept so callers need not know.
    void SetSelected(bool /*selected*/) {}

    eng::Handle<eng::Label> rewardText;
    eng::Handle<eng::Image> rewardIcon;
    eng::Handle<eng::Image> panelImg;
    std::string panelSprite;
    std::string selectPanelSprite;
};

}  // namespace tovarra
