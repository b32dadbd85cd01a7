#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace tovarra {

// Tells the player how many coins are missing; going to the shop closes it.
class UINotEnoughCoins : public CardPanel, public Singleton<UINotEnoughCoins> {
    TOVARRA_COMPONENT(UINotEnoughCoins)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    static UINotEnoughCoins* instance() { return Instance(); }
    void SetUp(int coins);
    void GotoShopBtClk();
    // The gift offer on the notice pays nothing yet; the button says so by doing nothing.
    void GetFreeGift() {}

    eng::Handle<eng::Label> coinText;
    eng::Handle<eng::GameObject> giftIcon;
    eng::Handle<eng::Button> shopBtn;
    eng::Handle<eng::Button> giftBtn;
    eng::Handle<eng::Button> closeBtn;
};

}  // namespace tovarra
