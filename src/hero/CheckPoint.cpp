/*
 * Drives a post that settles on the ground at start and plays a light-up whenever a hero touches
 * it. Start launches DoStart, which moves the post under the manager and then probes for ground.
 * The trigger handler records the post with the hero and restarts DoLightUp through lightUpC_, a
 * separate routine from the start-up one. Within a light-up, colours and caption scale live in
 * locals and are painted before each frame wait; the phase `a` is a field and survives an
 * interruption.
 */
#include "hero/CheckPoint.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerController.h"
#include "hero/SafePointManager.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CheckPoint);

namespace {

// Renderers take alpha within [0, 1]; the fades may overshoot by one frame's worth.
void Paint(const eng::Handle<eng::SpriteRenderer>& renderer, eng::Color color) {
    if (renderer) {
        renderer->color = color.WithAlpha(eng::Clamp01(color.a));
    }
}

void Scale(const eng::Handle<eng::GameObject>& caption, eng::Vec2 scale) {
    if (caption) {
        caption->SetLocalScale(scale);
    }
}

// A missing renderer reads as opaque white, so the fade-in loop in DoLightUp counts it as finished
// instead of waiting for it forever.
eng::Color ColorOf(const eng::Handle<eng::SpriteRenderer>& renderer) {
    return renderer ? renderer->color : eng::Color::White();
}

}  // namespace

void CheckPoint::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("sfx", sfx);
    archive.Field("mask", mask);
    archive.Field("screenOnSR", screenOnSR);
    archive.Field("lightSR", lightSR);
    archive.Field("checkPointTextTransform", checkPointTextTransform);
    archive.Field("a", a);
}

void CheckPoint::Start() {
    StartRoutine(DoStart());
}

eng::Routine CheckPoint::DoStart() {
    // The one-frame wait gives the manager time to wake, since MoveUnderSafePointManager finds it
    // through Instance().
    co_await eng::NextFrame{};
    MoveUnderSafePointManager();
    co_await eng::WaitSeconds{kSnapDelaySeconds};
    if (!SnapToGround()) {
        eng::Log::Warn("CheckPoint '{}' finds no ground below it and stays where it is",
                       gameObject().Path());
    }
}

void CheckPoint::MoveUnderSafePointManager() {
    eng::GameObject* parent = gameObject().parent();
    if (parent != nullptr && parent->GetComponent<SafePointManager>() != nullptr) {
        return;
    }
    if (SafePointManager* manager = SafePointManager::Instance()) {
        gameObject().SetParent(&manager->gameObject(), true);
    }
}

bool CheckPoint::SnapToGround() {
    const eng::LayerMask ground = mask.bits != 0 ? mask : eng::Layers::GetMask({"Ground"});
    // Starting above the post also finds ground it has sunk into. A post at y = 3 is probed from y
    // = 4 down to y = 2, so it can move up or down by one unit at most.
    const eng::Vec2 from = position() + eng::Vec2{0.0f, kSnapLiftUnits};
    const eng::RaycastHit2D hit =
        world().physics().Raycast(from, {0.0f, -1.0f}, kSnapRayUnits, ground);
    if (!hit) {
        return false;
    }
    gameObject().SetPosition(hit.point);
    return true;
}

void CheckPoint::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    PlayerController* hero = other.gameObject().GetComponentInParent<PlayerController>();
    if (hero == nullptr) {
        return;
    }
    hero->RegisterCheckPoint(*this);
    // Only the light-up restarts: a touch during the first moments must not cancel the snap.
    StopRoutine(lightUpC_);
    lightUpC_ = StartRoutine(DoLightUp());
}

void CheckPoint::PlayLightUpEffects() {
    if (ps) {
        ps->Play();
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(sfx, kSfxVolume);
    }
}

eng::Routine CheckPoint::DoLightUp() {
    PlayLightUpEffects();
    eng::Color screen = ColorOf(screenOnSR);
    eng::Color glow = ColorOf(lightSR);
    eng::Vec2 caption =
        checkPointTextTransform ? checkPointTextTransform->localScale() : eng::Vec2{1.0f, 1.0f};
    eng::NextFrame frame;

    // The screen's alpha is read back from the renderer, where Paint has clamped it, while the
    // glow uses its local value. From zero, at 3 per second, either takes about a third of a
    // second.
    while (ColorOf(screenOnSR).a < 1.0f || glow.a < 1.0f) {
        Paint(screenOnSR, screen);
        screen.a += kFadeInPerSecond * time().deltaTime();
        Paint(lightSR, glow);
        glow.a += kFadeInPerSecond * time().deltaTime();
        Scale(checkPointTextTransform, caption);
        caption = eng::Vec2::Lerp(caption, {1.0f, 1.0f}, kCaptionGrowShare);
        co_await frame;
    }

    // Alpha swings between 0.6 and 1.0. Each frame paints the value worked out in the frame
    // before, so a pulse from phase 0 ends by painting the one for 4.5 pi, which is 1.0, and the
    // screen stays fully lit.
    while (a < kPulseEndPhase) {
        Paint(screenOnSR, screen);
        screen.a = std::sin(a) * kPulseAlphaDepth + kPulseMidAlpha;
        a += kPulsePhaseStep;
        Scale(checkPointTextTransform, caption);
        const float pulse = std::sin(a) * kCaptionPulseDepth + 1.0f;
        caption = {pulse, pulse};
        co_await frame;
    }

    while (glow.a > 0.0f) {
        Paint(lightSR, glow);
        glow.a -= kGlowFadeOutPerSecond * time().deltaTime();
        Scale(checkPointTextTransform, caption);
        caption = eng::Vec2::Lerp(caption, {}, kCaptionShrinkShare);
        co_await frame;
    }
    // The glow's last frame would otherwise leave a faint haze behind.
    Paint(lightSR, glow);
    // Only a light-up that gets this far rewinds the phase. One cut off during the glow's fade
    // leaves it at the end phase, and the next light-up skips the pulse.
    a = 0.0f;
}

}  // namespace tovarra
