/*
 * Stamps the game time on each placement and measures use from that stamp.
 */
#include "enemies/BulletImpactEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BulletImpactEffect);

void BulletImpactEffect::Active(eng::Vec2 pos) {
    SmokeEffect::Active(pos);
    MarkPlaced();
}

void BulletImpactEffect::Active(eng::GameObject& parent) {
    SmokeEffect::Active(parent);
    MarkPlaced();
}

void BulletImpactEffect::Active(eng::SpriteRenderer& sr) {
    SmokeEffect::Active(sr);
    MarkPlaced();
}

bool BulletImpactEffect::IsUsing() const {
    // Placed at 10.0 it is free from 10.5 on; the starting stamp of -0.5 makes it free at time 0
    // too.
    return gameObject().activeInHierarchy() && time().time - time_ < kInUseSeconds;
}

void BulletImpactEffect::MarkPlaced() {
    time_ = time().time;
}

}  // namespace tovarra
