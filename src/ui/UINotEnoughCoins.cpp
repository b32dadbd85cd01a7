/*
 * Writes the number of missing coins into a notice and opens it as a card. Awake ties the three
 * buttons to their methods; the shop and close buttons both end in Close.
 */
#include "ui/UINotEnoughCoins.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/PanelClick.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(UINotEnoughCoins);

void UINotEnoughCoins::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("coinText", coinText);
    archive.Field("giftIcon", giftIcon);
    archive.Field("shopBtn", shopBtn);
    archive.Field("giftBtn", giftBtn);
    archive.Field("closeBtn", closeBtn);
}

void UINotEnoughCoins::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, shopBtn, [this] { GotoShopBtClk(); });
    PanelClick::Bind(*this, giftBtn, [this] { GetFreeGift(); });
    PanelClick::Bind(*this, closeBtn, [this] { Close(); });
}

void UINotEnoughCoins::SetUp(int coins) {
    if (eng::Label* text = coinText.Get()) {
        // The caller has already worked out the shortfall, and it is printed unchecked: 50 gives
        // "You only need 50" and a sprite tag.
        text->SetText("You only need " + std::to_string(coins) + " <sprite=0>");
    }
    // Opened after the text is set, so the card does not appear with the previous count.
    Open();
}

void UINotEnoughCoins::GotoShopBtClk() {
    Close();
}

}  // namespace tovarra
