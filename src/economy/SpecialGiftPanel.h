#pragma once

#include "core/common/Singleton.h"
#include "engine/Handle.h"
#include "level/GiftType.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The timed special-gift offer of the home screen. Until the gifts themselves exist it says
// so on a card the player closes.
class SpecialGiftPanel : public Panel, public Singleton<SpecialGiftPanel> {
    TOVARRA_COMPONENT(SpecialGiftPanel)
public:
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";
    static constexpr const char* kPicture = "sprites/ui/icon_gift.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    // The home pop-up: at most once per "TimeBetweenPopup" seconds of game time.
    void SetUp();
    // A gift box touched in a level: the card opens at once, whatever the pop-up's pause.
    void SetUp(GiftType type);

    // Game time of the last pop-up.
    float lastTime = 0.0f;
    // The box that opened the panel; its effects start there.
    eng::Handle<eng::GameObject> giftBox;
    GiftType type = GiftType::Coin;
};

}  // namespace tovarra
