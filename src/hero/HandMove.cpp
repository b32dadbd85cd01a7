/*
 * Loops a hand between two markers, one small step per frame. Update waits out delay2, then picks
 * Slide or HoldAtEnd by the distance left to `b`. isFirst and isFirst2 tell whether the press and
 * the hold have begun; HoldAtEnd clears both and refills its delays for the next round. Nothing
 * moves while either marker is missing.
 */
#include "hero/HandMove.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HandMove);

void HandMove::Reflect(eng::Archive& archive) {
    archive.Field("a", a);
    archive.Field("b", b);
    archive.Field("delay", delay);
    archive.Field("delay2", delay2);
    archive.Field("delay3", delay3);
}

void HandMove::Awake() {
    t = &gameObject();
    if (a) {
        gameObject().SetLocalPosition(a->localPosition());
    }
    anim = GetComponentInChildren<eng::SkeletonAnimation>(true);
}

void HandMove::Update() {
    if (!a || !b) {
        return;
    }
    if (delay2 > 0.0f) {
        delay2 -= time().deltaTime();
        return;
    }
    if ((gameObject().localPosition() - b->localPosition()).Length() > kArrivedUnits) {
        Slide();
    } else {
        HoldAtEnd();
    }
}

void HandMove::Slide() {
    if (!isFirst) {
        isFirst = true;
        gameObject().SetLocalScale({1.0f, 1.0f});
        Play(kPressAnimation);
        delay = kPressSeconds;
        return;
    }
    if (delay > 0.0f) {
        delay -= time().deltaTime();
        return;
    }
    const eng::Vec2 from = gameObject().localPosition();
    const eng::Vec2 way = b->localPosition() - from;
    const float length = way.Length();
    // Cutting the step to the remaining distance keeps the hand from overshooting `b`: with 0.05
    // left it moves 0.05, not 0.09.
    const float step = length < kSlidePerFrame ? length : kSlidePerFrame;
    gameObject().SetLocalPosition(length > 0.0f ? from + way * (step / length) : from);
}

void HandMove::HoldAtEnd() {
    if (!isFirst2) {
        isFirst2 = true;
        Play(kHoldAnimation);
        return;
    }
    if (delay3 > 0.0f) {
        delay3 -= time().deltaTime();
        return;
    }
    gameObject().SetLocalPosition(a->localPosition());
    // Zero scale hides the hand but leaves the object active, so Update can go on counting the
    // rest. Slide restores the scale.
    gameObject().SetLocalScale({0.0f, 0.0f});
    isFirst = false;
    isFirst2 = false;
    delay2 = kRestSeconds;
    delay3 = kHoldSeconds;
}

void HandMove::Play(const char* animation) const {
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation(animation, false);
    }
}

}  // namespace tovarra
