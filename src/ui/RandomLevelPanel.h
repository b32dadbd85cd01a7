#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Stand-in for the random-level offer shown after the last normal level.
class RandomLevelPanel : public Panel, public Singleton<RandomLevelPanel> {
    TOVARRA_COMPONENT(RandomLevelPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    // Offers a random normal level once the campaign is finished.
    void SetUp();
};

}  // namespace tovarra
