/*
 * Picks a random sway and facing for a tuft at start, then replays that sway with a rustle on a
 * hero's touch. The random choices all come from the world's looksRandom.
 */
#include "level/Grass.h"

#include "core/common/GameTags.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Grass);

void Grass::Reflect(eng::Archive& archive) {
    archive.Field("anim", anim);
    archive.Field("index", index);
    archive.Field("sfx", sfx);
}

std::string Grass::AnimationName() const {
    return kAnimationPrefix + std::to_string(index);
}

void Grass::Start() {
    eng::Random& looks = world().looksRandom();
    // The upper bound is exclusive, giving 1 or 2. The draw replaces any archived index and must
    // precede Sway, which builds the animation name from it.
    index = looks.Range(1, 3);
    Sway();
    // Half the tufts are mirrored: scale (1.2, 1) becomes (-1.2, 1).
    if (looks.Chance(0.5f)) {
        eng::Vec2 scale = gameObject().localScale();
        gameObject().SetLocalScale({-scale.x, scale.y});
    }
}

void Grass::Sway() const {
    if (eng::SkeletonAnimation* skeleton = anim.Get()) {
        skeleton->SetAnimation(AnimationName(), false);
    }
}

void Grass::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(tags::kHero)) {
        return;
    }
    Sway();
    SoundManager* sound = SoundManager::Instance();
    // Pick needs at least one entry, so an empty list means silence.
    if (sound != nullptr && !sfx.empty()) {
        sound->PlaySFX(world().looksRandom().Pick(sfx), kRustleVolume);
    }
}

}  // namespace tovarra
