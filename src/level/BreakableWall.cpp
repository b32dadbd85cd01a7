/*
 * Fits a wall's box collider and stone outline to one size, picks the stone's texture for the
 * current level, and breaks the wall once when a blow exceeds its strength. Fitting happens in
 * Awake and texturing in Start; after that each collision report is measured by HardestBlow and
 * compared with `durable`.
 */
#include "level/BreakableWall.h"

#include <algorithm>

#include "core/common/IEffectPool.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "level/ContactBlow.h"
#include "level/LevelLook.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BreakableWall);

void BreakableWall::Reflect(eng::Archive& archive) {
    archive.Field("size", size);
    archive.Field("durable", durable);
    archive.Field("breakSFX", breakSFX);
    archive.Field("ctr", ctr);
    archive.Field("fillTextures", fillTextures);
}

void BreakableWall::Awake() {
    FitToSize();
}

void BreakableWall::FitToSize() {
    // Half extents place the corners around the centre: the default 0.8 by 2.0 gives x of -0.4 and
    // 0.4, y of -1 and 1.
    const eng::Vec2 half = size * 0.5f;
    // The map's rectangle is centred on this object.
    const eng::Vec2 centre{0.0f, 0.0f};
    if (eng::BoxCollider2D* box = gameObject().GetComponent<eng::BoxCollider2D>()) {
        box->SetSize(size);
        box->SetOffset(centre);
    }
    if (eng::SpriteShapeRenderer* stone = ctr.Get()) {
        stone->controlPoints = {
            {{centre.x - half.x, centre.y - half.y}, {}, {}},
            {{centre.x + half.x, centre.y - half.y}, {}, {}},
            {{centre.x + half.x, centre.y + half.y}, {}, {}},
            {{centre.x - half.x, centre.y + half.y}, {}, {}},
        };
    }
}

void BreakableWall::Start() {
    eng::SpriteShapeRenderer* stone = ctr.Get();
    // Without textures the stone keeps the fill it already has.
    if (stone != nullptr && !fillTextures.empty()) {
        stone->fillTexture = fillTextures[LevelLook::ForCurrentLevel(LevelLook::kWallBandLevels,
                                                                     fillTextures.size())];
    }
}

float BreakableWall::HardestBlow(const eng::Collision2D& collision) {
    // The smaller count bounds the copy, so it cannot run past the buffer; with the default ten
    // slots, a collision of 14 contacts has its first ten read.
    const std::size_t read = std::min(collision.contacts.size(), contactPoints.size());
    std::copy_n(collision.contacts.begin(), read, contactPoints.begin());
    return ContactBlow::Hardest(collision, std::span(contactPoints).first(read),
                                collision.rigidbody, kNoBlow);
}

void BreakableWall::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // A blow equal to `durable` is withstood. The flag keeps further contact reports from
    // repeating the sound and the effect.
    if (broken_ || HardestBlow(collision) <= durable) {
        return;
    }
    broken_ = true;
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !breakSFX.empty()) {
        sound->PlaySFX(breakSFX);
    }
    const eng::Vec2 at = gameObject().position();
    gameObject().SetActive(false);
    if (IEffectPool* effects = IEffectPool::Live()) {
        effects->Show(kCrumbleEffect, at);
    }
}

}  // namespace tovarra
