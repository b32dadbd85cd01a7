/*
 * Paints a sprite renderer in the look of one hero. Start and Refresh take the same path:
 * ResolveHero finds the id, and Show applies that hero's colour and shape as `tint` and
 * `showShape` allow. Nothing here watches the owner, so a later change of its id shows only after
 * Refresh.
 */
#include "level/HeroSymbol.h"

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/HeroLook.h"
#include "hero/PlayerController.h"
#include "level/Door.h"
#include "level/Key.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(HeroSymbol);

void HeroSymbol::Reflect(eng::Archive& archive) {
    archive.Field("heroId", heroId);
    archive.Field("showShape", showShape);
    archive.Field("tint", tint);
}

void HeroSymbol::Start() {
    Refresh();
}

int HeroSymbol::ResolveHero() const {
    // The climb begins at this object itself. On a single node a key is preferred to a door, and a
    // door to a hero.
    for (const eng::GameObject* node = &gameObject(); node != nullptr; node = node->parent()) {
        if (const Key* key = node->GetComponent<Key>()) {
            return key->id;
        }
        if (const Door* door = node->GetComponent<Door>()) {
            return door->id;
        }
        if (const PlayerController* hero = node->GetComponent<PlayerController>()) {
            return hero->id;
        }
    }
    return heroId;
}

void HeroSymbol::Refresh() {
    Show(ResolveHero());
}

void HeroSymbol::Show(int hero) {
    shown_ = hero;
    const HeroLook& look = LookOfHero(hero);
    auto* renderer = GetComponent<eng::SpriteRenderer>();
    if (renderer == nullptr) {
        eng::Log::Error("HeroSymbol on '{}' has no sprite renderer to show hero {}",
                        gameObject().Path(), hero);
        return;
    }
    if (tint) {
        // Only the colour changes; the renderer's own alpha is kept, so a half-transparent symbol
        // stays so.
        renderer->color = look.color.WithAlpha(renderer->color.a);
    }
    if (showShape) {
        renderer->SetSprite(eng::AssetPath{std::string(look.symbolSprite)});
    }
}

}  // namespace tovarra
