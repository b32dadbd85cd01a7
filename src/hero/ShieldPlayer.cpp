/*
 * Switches the bubble and its collider on, fades the sprite in, then makes its alpha pulse. SetUp
 * starts DoFadeIn, and the end of the first fade sets isReady, which lets Update begin pulsing.
 * Both write the sprite through Paint, which takes the hue from `color` and the alpha from its
 * argument.
 */
#include "hero/ShieldPlayer.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ShieldPlayer);

void ShieldPlayer::Reflect(eng::Archive& archive) {
    archive.Field("sr", sr);
    archive.Field("pc", pc);
    archive.Field("isDown", isDown);
    archive.Field("color", color);
    archive.Field("isReady", isReady);
    archive.Field("a", a);
}

void ShieldPlayer::SetUp() {
    gameObject().SetActive(true);
    if (eng::PolygonCollider2D* collider = pc.Get()) {
        collider->SetEnabled(true);
    }
    isDown = false;
    if (const eng::SpriteRenderer* bubble = sr.Get()) {
        color = bubble->color.WithAlpha(1.0f);
    }
    a = 0.0f;
    // The pulse keeps going under a repeated fade-in; only the fade itself starts over.
    StopRoutine(fadeC_);
    fadeC_ = StartRoutine(DoFadeIn());
}

eng::Routine ShieldPlayer::DoFadeIn() {
    for (float alpha = 0.0f; alpha < 1.0f; alpha += time().deltaTime() * kFadeInPerSecond) {
        Paint(alpha);
        co_await eng::NextFrame{};
    }
    isReady = true;
}

void ShieldPlayer::Update() {
    if (!isReady) {
        return;
    }
    Paint(color.a);
    // Swings between 0.6 and 1.0: a = 0 gives 0.8, and fifteen steps later sin(a) is 1, giving 1 /
    // 5 + 0.8 = 1.0. The result is painted on the next frame.
    color.a = std::sin(a) / kPulseDivisor + kPulseMiddle;
    a += kPulseStep;
}

void ShieldPlayer::Paint(float alpha) {
    if (eng::SpriteRenderer* bubble = sr.Get()) {
        bubble->color = color.WithAlpha(alpha);
    }
}

}  // namespace tovarra
