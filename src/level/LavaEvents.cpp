/*
 * Freezes a lava drop when a liquid drop touches it and plays a steam puff at the spot. Start
 * fills the steam slots first and then subscribes to the pools, so a contact finds the puffs
 * ready. From there each reported contact runs through OnCollideLava, which filters it, freezes
 * the drop and hands the place to PuffAt.
 */
#include "level/LavaEvents.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/physics/ParticleFluid.h"
#include "engine/render/ParticleSystem.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LavaEvents);

void LavaEvents::Reflect(eng::Archive& archive) {
    archive.Field("feverMode", feverMode);
    archive.Field("steamP", steamP);
    archive.Field("steamPuffs", steamPuffs);
}

void LavaEvents::Start() {
    FillSteamSlots();
    ListenToPools();
}

void LavaEvents::FillSteamSlots() {
    if (steamP.empty()) {
        return;
    }
    if (steamP.size() < static_cast<std::size_t>(steamPuffs)) {
        steamP.resize(static_cast<std::size_t>(steamPuffs));
    }
    eng::ParticleSystem* model = steamP.front().Get();
    if (model == nullptr) {
        return;
    }
    // Slot 0 stays the model and puffs like the others. Each later slot is overwritten with a copy
    // of its own, even one that was already filled; a failed copy leaves it empty, and PuffAt
    // passes over it.
    for (std::size_t i = 1; i < steamP.size(); ++i) {
        eng::GameObject* copy =
            eng::SceneIO::Instantiate(model->gameObject(), model->gameObject().parent());
        steamP[i] = copy != nullptr ? copy->GetComponent<eng::ParticleSystem>() : nullptr;
    }
}

void LavaEvents::ListenToPools() {
    for (eng::ParticleFluid* pool :
         gameObject().GetComponentsInChildren<eng::ParticleFluid>(true)) {
        if (!pool->reportContacts) {
            continue;
        }
        // The pool names its own drop first; here the lava is ours and the liquid the other.
        pool->onDropContact().Add(*this, [this](eng::GameObject& own, eng::GameObject& other) {
            OnCollideLava(other, own);
        });
    }
}

void LavaEvents::OnCollideLava(eng::GameObject& p1, eng::GameObject& p2) {
    // Order matters: the liquid has to come first and the lava second, which is why the listener
    // swaps the pair.
    if (p1.tag == p2.tag || !p1.CompareTag(kLiquidTag) || !p2.CompareTag(kLavaTag)) {
        return;
    }
    eng::GameObject* pool = p2.parent();
    eng::ParticleFluid* lava = pool != nullptr ? pool->GetComponent<eng::ParticleFluid>() : nullptr;
    if (lava == nullptr) {
        return;
    }
    const std::size_t index = lava->IndexOf(p2);
    // An index at or past the count is no drop of this pool. A drop already frozen stops here too,
    // so it gives off no second puff.
    if (index >= lava->DropCount() || lava->IsDropFrozen(index)) {
        return;
    }
    lava->FreezeDrop(index);
    if (feverMode) {
        // Held by handle because the drop may be destroyed before the delay runs out.
        eng::Handle<eng::GameObject> drop = &p2;
        Invoke(
            [drop] {
                if (eng::GameObject* cooled = drop.Get()) {
                    cooled->SetActive(false);
                }
            },
            kFeverDropSeconds);
    }
    PuffAt(p1);
}

// Takes the first slot that is not playing; while all of them are busy the contact gets no steam.
void LavaEvents::PuffAt(const eng::GameObject& where) {
    for (const eng::Handle<eng::ParticleSystem>& slot : steamP) {
        eng::ParticleSystem* steam = slot.Get();
        if (steam != nullptr && !steam->IsPlaying()) {
            steam->gameObject().SetPosition(where.position());
            steam->Play();
            return;
        }
    }
}

}  // namespace tovarra
