/*
 * Runs a counter's scale pop and its fading plus text as coroutines that advance once per frame.
 * Both look their target up again after each wait, since it may be destroyed between frames. The
 * steps are fixed per frame, so the duration follows the frame rate.
 */
#include "economy/CounterAnimation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Label.h"

namespace tovarra {

eng::Routine CounterAnimation::Pop(eng::Handle<eng::GameObject> target) {
    float angle = kPopStartRadians;
    while (angle < kPopEndRadians) {
        // The angle advances before use, so the first frame shows sin(1.10) + 0.34, about 1.23;
        // the peak is about 1.33.
        angle += kPopStepRadians;
        if (eng::GameObject* shown = target.Get()) {
            const float scale = std::sin(angle) + kPopLift;
            shown->SetLocalScale({scale, scale});
        }
        co_await eng::NextFrame{};
    }
    // The curve does not end at exactly 1, so the scale is set back here.
    if (eng::GameObject* shown = target.Get()) {
        shown->SetLocalScale({1.0f, 1.0f});
    }
    co_await eng::NextFrame{};
}

eng::Routine CounterAnimation::PlusText(eng::Handle<eng::Label> label, float wobbleRadians,
                                        eng::Color& c) {
    eng::Label* text = label.Get();
    if (text == nullptr) {
        co_return;
    }
    c = text->color.WithAlpha(0.0f);
    text->color = c;
    eng::Vec2 target{1.0f, 1.0f};
    text->gameObject().SetLocalScale({0.0f, 0.0f});
    // Moves the scale a quarter of the way to target, which is captured by reference so later
    // phases can steer it by assignment. False means the label is gone and the routine must end.
    auto step = [&label, &target, &c](bool applyColour) {
        eng::Label* shown = label.Get();
        if (shown == nullptr) {
            return false;
        }
        eng::GameObject& object = shown->gameObject();
        object.SetLocalScale(eng::Vec2::Lerp(object.localScale(), target, kScaleStep));
        if (applyColour) {
            shown->color = c;
        }
        return true;
    };
    // Alpha runs 0.25, 0.44, 0.58 and so on, closing ever smaller gaps, so the loop stops at 0.98
    // instead of waiting for 1.
    while (c.a < kFadeInUntil) {
        c.a = eng::Lerp(c.a, 1.0f, kFadeInStep);
        if (!step(true)) {
            co_return;
        }
        co_await eng::NextFrame{};
    }
    eng::Label* settled = label.Get();
    if (settled == nullptr) {
        co_return;
    }
    const float base = settled->gameObject().localScale().x;
    for (float a = 0.0f; a < wobbleRadians; a += kWobbleStepRadians) {
        if (!step(false)) {
            co_return;
        }
        const float size = base + std::sin(a) * kWobbleSize;
        target = {size, size};
        co_await eng::NextFrame{};
    }
    target = {kFadeOutScale, kFadeOutScale};
    while (c.a > kFadeOutUntil) {
        c.a = eng::Lerp(c.a, 0.0f, kFadeOutStep);
        if (!step(true)) {
            co_return;
        }
        co_await eng::NextFrame{};
    }
    c.a = 0.0f;
    if (eng::Label* shown = label.Get()) {
        shown->color = c;
    }
}

}  // namespace tovarra
