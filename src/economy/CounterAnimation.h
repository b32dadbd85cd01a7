#pragma once

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class GameObject;
class Label;
}  // namespace eng

namespace tovarra {

// The two animations every wallet and heart counter plays, one step per frame: the pop of the
// counter's picture when its number changes, and the "+N" text that fades in, wobbles, swells
// and fades out.
class CounterAnimation {
public:
    // The pop runs its scale along sin over this quarter turn, raised by kPopLift.
    static constexpr float kPopStartRadians = 0.7853982f;
    static constexpr float kPopEndRadians = 2.3561945f;
    static constexpr float kPopStepRadians = 0.31415927f;
    static constexpr float kPopLift = 0.34f;
    // Share of the way to full alpha and size closed per frame while fading in and out.
    static constexpr float kFadeInStep = 0.25f;
    static constexpr float kFadeOutStep = 0.2f;
    static constexpr float kScaleStep = 0.25f;
    static constexpr float kFadeInUntil = 0.98f;
    static constexpr float kFadeOutUntil = 0.02f;
    // The wobble's angle step (4 degrees) and its size; the coin counter wobbles three half
    // turns, the heart counter one.
    static constexpr float kWobbleStepRadians = 0.06981317f;
    static constexpr float kWobbleSize = 0.1f;
    static constexpr float kCoinWobbleRadians = 9.424778f;
    static constexpr float kHeartWobbleRadians = 3.1415927f;
    // The text swells to this scale as it fades out.
    static constexpr float kFadeOutScale = 1.5f;

    static eng::Routine Pop(eng::Handle<eng::GameObject> target);
    // `c` is the working colour, left at the end state so a test can read it.
    static eng::Routine PlusText(eng::Handle<eng::Label> label, float wobbleRadians, eng::Color& c);
};

}  // namespace tovarra
