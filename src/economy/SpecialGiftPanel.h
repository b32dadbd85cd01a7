#pragma once

#include "core/Singleton.h"
#include "ui/Panel.h"

namespace tovarra {

// Stand-in for the timed special-gift offer of the home screen.
class SpecialGiftPanel : public Panel, public Singleton<SpecialGiftPanel> {
    TOVARRA_COMPONENT(SpecialGiftPanel)
public:
    void Awake() override { ClaimInstance(*this); }
    void SetUp();
};

}  // namespace tovarra
