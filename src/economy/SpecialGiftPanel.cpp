#include "economy/SpecialGiftPanel.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialGiftPanel);

void SpecialGiftPanel::SetUp() {
    Open();
}

}  // namespace tovarra
