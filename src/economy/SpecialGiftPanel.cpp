#include "economy/SpecialGiftPanel.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpecialGiftPanel);

void SpecialGiftPanel::SetUp() {
    const auto now = static_cast<float>(time().time);
    const int pause =
        PrefInfo::GetInt(pref_keys::kTimeBetweenPopup, pref_keys::kDefaultTimeBetweenPopup);
    if (now - lastTime < static_cast<float>(pause)) {
        return;
    }
    lastTime = now;
    Open();
    if (ChoiceCard* shown = Card()) {
        const eng::Localization& texts = eng::Localization::Shared();
        shown->Show(texts.Get("/Common/GetFreeGift", "Get a free gift"),
                    texts.Get("/Common/AvailableNextUpdateText", "Available in the next update!"),
                    {{kCloseIcon, texts.Get("/Common/CloseText", "Close"), [this] { Close(); }}},
                    kPicture);
    }
}

}  // namespace tovarra
