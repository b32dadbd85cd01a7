/*
 * Makes a small picture trail the hero whose id is kCarrierHero. Start finds that hero through the
 * parent chain, then detaches from it, so the lookup has to come before the re-parenting. From
 * then on Update moves the object part of the way towards Target each frame, with a sine hover
 * added to the goal. ShowChosenPet sets shownPet_, which also decides whether Update does any
 * work.
 */
#include "hero/PetCompanion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/HeroSkins.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/PlayerController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PetCompanion);

void PetCompanion::Reflect(eng::Archive& archive) {
    archive.Field("offset", offset);
    archive.Field("followRate", followRate);
    archive.Field("bobHeight", bobHeight);
    archive.Field("bobRate", bobRate);
}

void PetCompanion::Start() {
    PlayerController* hero = GetComponentInParent<PlayerController>();
    if (hero == nullptr || hero->id != kCarrierHero) {
        gameObject().SetActive(false);
        return;
    }
    hero_ = hero;
    // The pet trails the hero on its own rather than riding its transform.
    gameObject().SetParent(hero->gameObject().parent());
    // Placed at the goal at once, so the pet does not glide in from its authored position.
    gameObject().SetPosition(Target());
    HeroSkins::onRefresh().Add(*this, [this] { ShowChosenPet(); });
    ShowChosenPet();
}

void PetCompanion::ShowChosenPet() {
    const int pet = PrefInfo::GetCurrentPet();
    // A stored choice that is not unlocked counts as no pet.
    const bool shown = pet != PrefInfo::kNoPet && PrefInfo::IsUnlocked(pet, PrefInfo::kPetType);
    shownPet_ = shown ? pet : PrefInfo::kNoPet;
    if (eng::SpriteRenderer* picture = GetComponent<eng::SpriteRenderer>()) {
        picture->SetEnabled(shown);
        if (shown) {
            picture->SetSprite(eng::AssetPath{kPictureFolder + std::to_string(pet) + ".svg"});
        }
    }
}

eng::Vec2 PetCompanion::Target() const {
    const PlayerController* hero = hero_.Get();
    if (hero == nullptr) {
        return position();
    }
    // Only the sign of the scale matters: with offset.x 0.55, a hero facing right puts the goal
    // 0.55 to its left.
    const float facing = hero->gameObject().localScale().x < 0.0f ? -1.0f : 1.0f;
    return hero->position() + eng::Vec2{-facing * offset.x, offset.y};
}

void PetCompanion::Update() {
    if (shownPet_ == PrefInfo::kNoPet || !hero_) {
        return;
    }
    const float dt = time().frameDeltaTime;
    bobPhase_ = std::fmod(bobPhase_ + bobRate * dt, 2.0f * 3.14159265f);
    const eng::Vec2 goal = Target() + eng::Vec2{0.0f, bobHeight * std::sin(bobPhase_)};
    // The cap keeps a long frame from overshooting: at rate 5, a 0.02 s frame covers a tenth of
    // the gap, and anything from 0.2 s up lands on the goal.
    const float step = std::min(1.0f, followRate * dt);
    gameObject().SetPosition(position() + (goal - position()) * step);
}

}  // namespace tovarra
