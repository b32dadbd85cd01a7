/*
 * Stings heroes from two sides of the code: the front probe in IsPushing and the touch in
 * OnCollisionEnter2D. Both go through TrySting and share the cooldown in last_, so a hero who is
 * probed and touched together is stung once. The strike itself, with its delay and kill, is the
 * base class's StartAttack.
 */
#include "enemies/Scorpion.h"

#include "core/common/GameTags.h"
#include "enemies/HeroKill.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/PlayerController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Scorpion);

void Scorpion::Reflect(eng::Archive& archive) {
    Impostor::Reflect(archive);
    archive.Field("groundLayer", groundLayer);
    archive.Field("pushLayer", pushLayer);
}

void Scorpion::Start() {
    SetVelocityX(0.0f);
    SetIdleTimer(kIdleSeconds);
    SetMoving(false);
}

void Scorpion::SetIdle() {
    Impostor::SetIdle();
}

bool Scorpion::TrySting(PlayerController* hero) {
    // After a sting at 5.0 seconds, a try at 6.0 is refused and one at 6.2 passes.
    if (Now() - last_ <= kMeleeCooldownSeconds) {
        return false;
    }
    last_ = Now();
    PlayLoop(0, "attack");
    QueueLoop(0, "idle");
    if (hero != nullptr && !hero->isDead) {
        StartAttack(*hero);
        Halt();
    }
    // True means the cooldown was spent, even if there was no living hero to strike.
    return true;
}

bool Scorpion::IsPushing() {
    const eng::GameObject* probe = pushPosTransform.Get();
    eng::Collider2D* front = probe != nullptr ? eng::Physics2D::OverlapCircle(
                                                    probe->position(), kFrontProbeRadius, pushLayer)
                                              : nullptr;
    if (front != nullptr && front->gameObject().CompareTag(tags::kHero)) {
        // SetIdle is called only for a refused sting; after an accepted one it would replace the
        // attack animation.
        if (!TrySting(HeroKill::HeroOf(*front))) {
            SetIdle();
        }
    } else if (front != nullptr) {
        SetIdle();
    }
    isPushing_ = front != nullptr;
    return isPushing_;
}

bool Scorpion::IsGrounded() {
    return ProbeGround(groundLayer);
}

void Scorpion::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (isDead() || collision.collider == nullptr ||
        !collision.collider->gameObject().CompareTag(tags::kHero)) {
        return;
    }
    TrySting(HeroKill::HeroOf(*collision.collider));
}

}  // namespace tovarra
