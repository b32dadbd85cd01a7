/*
 * Covers the screen and uncovers it again by driving the alpha of one image from a routine. Fade
 * starts DoFade unless isFading is set, and isFull is true only during the covered rest. Start
 * must have run first, since it takes the image's own colour into c.
 */
#include "ui/Fader.h"

#include <cmath>
#include <numbers>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Fader);

void Fader::Reflect(eng::Archive& archive) {
    archive.Field("sr", sr);
}

void Fader::Start() {
    ClaimInstance(*this);
    if (eng::Image* image = sr.Get()) {
        c = image->color;
        image->gameObject().SetActive(false);
    }
    SetAlpha(0.0f);
}

void Fader::Fade() {
    if (isFading) {
        return;
    }
    isFading = true;
    if (eng::Image* image = sr.Get()) {
        image->gameObject().SetActive(true);
    }
    fade_ = StartRoutine(DoFade());
}

void Fader::SetAlpha(float alpha) {
    c.a = alpha;
    if (eng::Image* image = sr.Get()) {
        image->color = c;
    }
}

eng::Routine Fader::DoFade() {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2.0f;
    constexpr float kHalf = std::numbers::pi_v<float>;
    float angle = 0.0f;
    while (angle < kQuarter) {
        SetAlpha(std::sin(angle));
        angle += kAngleStep;
        co_await eng::NextFrame{};
    }
    SetAlpha(1.0f);
    isFull = true;
    co_await eng::WaitRealSeconds{kFullSeconds};
    isFull = false;
    // The angle carries on from the first loop, just past a quarter turn (13 steps give about
    // 1.63), so the alpha falls smoothly from nearly 1.
    while (angle < kHalf) {
        SetAlpha(std::sin(angle));
        angle += kAngleStep;
        co_await eng::NextFrame{};
    }
    isFading = false;
    SetAlpha(0.0f);
    if (eng::Image* image = sr.Get()) {
        image->gameObject().SetActive(false);
    }
}

}  // namespace tovarra
