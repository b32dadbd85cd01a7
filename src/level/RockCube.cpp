/*
 * Turns the rock's motion into sound and its hard landings into effects. Update runs each frame,
 * levelling the trigger child and letting FollowRolling start or stop the rumble, with isPlay
 * remembering which state it is in. Collisions take a separate path that measures the hardest
 * contact and plays the thud, dust and shake, each skipped if its service is absent.
 */
#include "level/RockCube.h"

#include <cmath>

#include "core/common/GameTags.h"
#include "core/common/IEffectPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CameraShake.h"
#include "level/ContactBlow.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RockCube);

void RockCube::Reflect(eng::Archive& archive) {
    archive.Field("rockSfx", rockSfx);
    archive.Field("rb", rb);
    archive.Field("audio", audio);
    archive.Field("trigger", trigger);
}

void RockCube::Start() {
    // A body set in the level data wins; the rock's own is the fallback.
    if (!rb) {
        rb = gameObject().GetComponent<eng::Rigidbody2D>();
    }
}

void RockCube::Update() {
    if (eng::GameObject* upright = trigger.Get()) {
        upright->SetRotation(0.0f);
    }
    FollowRolling(SettingPanel::isSFXEnabled);
}

void RockCube::FollowRolling(bool soundOn) {
    const eng::Rigidbody2D* body = rb.Get();
    eng::AudioSource* rumble = audio.Get();
    if (body == nullptr) {
        return;
    }
    // Sideways speed alone counts, so a rock falling straight down does not rumble.
    const float speed = std::abs(body->velocity().x);
    // The rumble follows the sound switch too: a rock rolling when sound goes off falls silent.
    const bool rolling = soundOn && speed > kRollingSpeed;
    // Acts on a change of state, so Play is not called again each frame of a long roll. At exactly
    // 0.5 the rock does not count as rolling.
    if (rolling && !isPlay) {
        isPlay = true;
        if (rumble != nullptr) {
            rumble->Play();
        }
    } else if (!rolling && isPlay) {
        isPlay = false;
        if (rumble != nullptr) {
            rumble->Stop();
        }
    }
}

void RockCube::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.gameObject == nullptr || !collision.gameObject->CompareTag(tags::kGround) ||
        collision.contacts.empty()) {
        return;
    }
    // The rock is the receiving side here, so its own body brings the momentum.
    const float hardest = ContactBlow::Hardest(collision, collision.contacts, rb.Get(), 0.0f);
    // An impulse of 60 passes and 59.9 does not, which keeps small bumps quiet.
    if (hardest < kHeavyLandingImpulse) {
        return;
    }
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !rockSfx.empty()) {
        sound->PlaySFX(rockSfx, kLandingVolume);
    }
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(kDustEffect, collision.contacts.front().point);
    }
    if (CameraShake* camera = CameraShake::Instance()) {
        camera->Shake(kShakePower, kShakeSeconds);
    }
}

}  // namespace tovarra
