/*
 * Turns its object by a fixed rate every frame, on unscaled time.
 */
#include "economy/BurstSpin.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BurstSpin);

void BurstSpin::Reflect(eng::Archive& archive) {
    archive.Field("degreesPerSecond", degreesPerSecond);
}

void BurstSpin::Update() {
    constexpr float kTurn = 360.0f;
    const float turned = gameObject().localRotation() + degreesPerSecond * time().unscaledDeltaTime;
    // fmod keeps the sign: 350 + 20 wraps to 10, and a negative rate stays between -360 and 0.
    gameObject().SetLocalRotation(std::fmod(turned, kTurn));
}

}  // namespace tovarra
