#include "economy/SpecialGiftPanel.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "level/GiftBox.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialGiftPanel);

namespace {

// Gift boxes in levels open this panel through their hook from start-up.
const bool kGiftBoxesHooked = [] {
    GiftBox::hooks().open = [](eng::GameObject& box, GiftType type) {
        if (SpecialGiftPanel* panel = SpecialGiftPanel::Instance()) {
            panel->giftBox = &box;
            panel->SetUp(type);
        }
    };
    return true;
}();

}  // namespace

void SpecialGiftPanel::SetUp() {
    const auto now = static_cast<float>(time().time);
    const int pause =
        PrefInfo::GetInt(pref_keys::kTimeBetweenPopup, pref_keys::kDefaultTimeBetweenPopup);
    if (now - lastTime < static_cast<float>(pause)) {
        return;
    }
    lastTime = now;
    SetUp(type);
}

void SpecialGiftPanel::SetUp(GiftType gift) {
    type = gift;
    if (isOpen()) {
        return;
    }
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Common/GetFreeGift", "Get a free gift"),
            CardText::Entry("/Common/AvailableNextUpdateText", "Available in the next update!"),
            {{kCloseIcon, CardText::Entry("/Common/CloseText", "Close"), [this] { Close(); }}},
            kPicture);
    }
}

}  // namespace tovarra
