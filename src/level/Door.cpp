/*
 * Runs an exit door. Start begins a short settling wait, after which Update puts the door on the
 * ground and picks its sprites by level. Independently of that, OnActivated and OnReleased set
 * motion_, and StepMotion advances it: the card blinks and the leaves slide open, or they slide
 * shut. isTriggered tells whether the door counts as entered, while motion_ tells only what is
 * still animating. Blink and slide advance per frame, so their speed follows the frame rate; the
 * settling wait uses elapsed time.
 */
#include "level/Door.h"

#include <cmath>

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "level/GroundSnap.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Door);

void Door::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("doorOpenSFX", doorOpenSFX);
    archive.Field("doorCloseSFX", doorCloseSFX);
    archive.Field("accessSFX", accessSFX);
    archive.Field("frameSR", frameSR);
    archive.Field("doorSR", doorSR);
    archive.Field("cardSR", cardSR);
    archive.Field("doorRightSR", doorRightSR);
    archive.Field("frameSprites", frameSprites);
    archive.Field("doorSprites", doorSprites);
    archive.Field("ps", ps);
    archive.Field("doorLeft", doorLeft);
    archive.Field("doorRight", doorRight);
    archive.Field("isTriggered", isTriggered);
}

void Door::Start() {
    if (!ps) {
        ps = GetComponentInChildren<eng::ParticleSystem>(true);
    }
    settling_ = true;
    settleSeconds_ = 0.0f;
}

void Door::Update() {
    if (settling_) {
        settleSeconds_ += time().deltaTime();
        if (settleSeconds_ >= kSettleDelaySeconds) {
            Settle();
        }
    }
    // StartMotion takes a step in the frame it is called, so the frame check keeps Update from
    // adding a second one to that frame.
    if (motion_ != Motion::Still && lastStepFrame_ != time().frameCount) {
        StepMotion();
    }
}

void Door::Settle() {
    settling_ = false;
    // The sink applies only when the snap succeeds; the look is applied either way.
    if (SnapToGround(gameObject())) {
        gameObject().SetPosition(position() - eng::Vec2{0.0f, kSinkBelowGroundUnits});
    }
    ApplyLevelLook();
}

int Door::LookIndex(int level, int lookCount) {
    if (lookCount <= 0) {
        return 0;
    }
    // With 3 looks, levels 1 to 10 give 0, levels 11 to 20 give 1, and level 31 gives band 3,
    // which wraps to 0. Level -10 gives band -1, and the remainder keeps that sign, so 3 is added
    // to reach 2.
    const int band = (level - 1) / kLevelsPerLook;
    const int wrapped = band % lookCount;
    return wrapped < 0 ? wrapped + lookCount : wrapped;
}

void Door::ApplyLevelLook() {
    if (frameSprites.empty()) {
        return;
    }
    const int level = CurrentRun::Level();
    const auto index =
        static_cast<std::size_t>(LookIndex(level, static_cast<int>(frameSprites.size())));
    if (frameSR) {
        frameSR->SetSprite(frameSprites[index]);
    }
    // With fewer door sprites than frame sprites, the leaves keep the sprite they have while the
    // frame still changes.
    if (index >= doorSprites.size()) {
        return;
    }
    if (doorSR) {
        doorSR->SetSprite(doorSprites[index]);
    }
    if (doorRightSR) {
        doorRightSR->SetSprite(doorSprites[index]);
    }
}

void Door::OnActivated(eng::GameObject& /*hero*/) {
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    StartMotion(Motion::Blinking);
}

void Door::OnReleased(eng::GameObject& /*hero*/) {
    if (!isTriggered) {
        return;
    }
    // Cleared before the level check, so a door left open by a finished level can still be
    // activated again.
    isTriggered = false;
    if (CurrentRun::IsLevelDone()) {
        return;
    }
    StartMotion(Motion::Closing);
}

void Door::StartMotion(Motion motion) {
    motion_ = motion;
    if (motion == Motion::Blinking) {
        PlaySFX(accessSFX);
        blinkRadians_ = 0.0f;
    } else {
        PlaySFX(doorCloseSFX);
        cardAlpha_ = CardAlpha();
    }
    StepMotion();
}

void Door::StepMotion() {
    lastStepFrame_ = time().frameCount;
    switch (motion_) {
        case Motion::Still:
            return;
        case Motion::Blinking:
            if (blinkRadians_ < kBlinkEndRadians) {
                SetCardAlpha(std::sin(blinkRadians_) * kBlinkSwingAlpha + kBlinkMeanAlpha);
                blinkRadians_ += kBlinkStepRadians;
                return;
            }
            // The blink swung the alpha between 0.2 and 1.0, and the fade starts from its last
            // value. Falling through takes the first slide step in this same frame.
            PlaySFX(doorOpenSFX);
            cardAlpha_ = CardAlpha();
            motion_ = Motion::Opening;
            [[fallthrough]];
        case Motion::Opening:
            if (!StepSlide(kLeftOpen, kRightOpen, 0.0f, kCardFadeOutPerFrame)) {
                motion_ = Motion::Still;
            }
            return;
        case Motion::Closing:
            if (!StepSlide(kLeftClosed, kRightClosed, 1.0f, kCardFadeInPerFrame)) {
                motion_ = Motion::Still;
            }
            return;
    }
}

// False once the leaves have arrived: then the card shows its end value.
bool Door::StepSlide(eng::Vec2 leftTarget, eng::Vec2 rightTarget, float cardTarget,
                     float cardEasePerFrame) {
    if (LeavesArrived(motion_)) {
        SetCardAlpha(cardTarget);
        return false;
    }
    EaseLeaves(leftTarget, rightTarget);
    SetCardAlpha(cardAlpha_);
    cardAlpha_ = eng::Lerp(cardAlpha_, cardTarget, cardEasePerFrame);
    return true;
}

bool Door::LeavesArrived(Motion motion) const {
    if (!doorLeft) {
        return true;
    }
    // Only the left leaf is measured. Opening from fully closed has 0.45 units to cover and each
    // step keeps 0.9 of the rest, so the remainder drops below the 0.018 margin after 31 steps,
    // with x near -0.658.
    const float x = doorLeft->localPosition().x;
    return motion == Motion::Opening ? x <= kLeftOpen.x + kOpenStopMarginUnits
                                     : x >= kLeftClosed.x - kClosedStopMarginUnits;
}

void Door::EaseLeaves(eng::Vec2 leftTarget, eng::Vec2 rightTarget) {
    if (doorLeft) {
        doorLeft->SetLocalPosition(
            eng::Vec2::Lerp(doorLeft->localPosition(), leftTarget, kLeafEasePerFrame));
    }
    if (doorRight) {
        doorRight->SetLocalPosition(
            eng::Vec2::Lerp(doorRight->localPosition(), rightTarget, kLeafEasePerFrame));
    }
}

void Door::SetCardAlpha(float alpha) {
    if (cardSR) {
        cardSR->SetAlpha(alpha);
    }
}

float Door::CardAlpha() const {
    return cardSR ? cardSR->alpha() : 1.0f;
}

void Door::PlayPS() {
    if (ps) {
        ps->Play();
    }
}

void Door::PlaySFX(const std::string& clip) const {
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(clip);
    }
}

}  // namespace tovarra
