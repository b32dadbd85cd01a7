#include "hero/HandTut.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HandTut);

void HandTut::Start() {
    ClaimInstance(*this);
    // Asked for before its first frame, the hand stays shown.
    if (!isShown_) {
        gameObject().SetActive(false);
    }
}

void HandTut::SetUp(float x, float y, float z) {
    // The world is flat; the depth only orders the hand among others drawn at one spot.
    static_cast<void>(z);
    // On a canvas the hand sits by its anchored position, in the world by its own.
    if (auto* rect = GetComponent<eng::RectTransform>()) {
        rect->anchoredPosition = {x, y};
    } else {
        gameObject().SetLocalPosition({x, y});
    }
    isShown_ = true;
    gameObject().SetActive(true);
}

void HandTut::Hide() {
    if (HandTut* hand = Instance()) {
        hand->isShown_ = false;
        hand->gameObject().SetActive(false);
    }
}

}  // namespace tovarra
