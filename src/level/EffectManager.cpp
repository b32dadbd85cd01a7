/*
 * Keeps reusable effect instances in one list per prefab index and hands them out on request. Show
 * goes through Get, which returns an idle instance or has CreateInstance add one, and then calls
 * the matching Active overload. An effect's own IsUsing decides whether it is idle; the manager
 * does not mark it when handing it out. Update separately advances a shared sine, and the firework
 * methods restart their own particle systems outside the pools.
 */
#include "level/EffectManager.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(EffectManager);

void EffectManager::Reflect(eng::Archive& archive) {
    archive.Field("prefabs", prefabs);
    archive.Field("fireworks", fireworks);
    archive.Field("fireworks2", fireworks2);
    archive.Field("firework", firework);
}

void EffectManager::Start() {
    ClaimInstance(*this);
    BuildPools();
}

// One ready instance of every type, so the first use of an effect in a level creates nothing.
void EffectManager::BuildPools() {
    if (poolsBuilt_) {
        return;
    }
    poolsBuilt_ = true;
    // The lists must exist before the loop, because CreateInstance appends to list[type].
    list.assign(prefabs.size(), {});
    for (std::size_t type = 0; type < prefabs.size(); ++type) {
        CreateInstance(static_cast<int>(type));
    }
}

void EffectManager::Update() {
    // The sine is read before the angle advances, so the first update after a reset gives 0 and
    // the eleventh gives sin(10 × π/20), which is 1.
    sinValue = std::sin(a);
    a += kSineStepRadians;
    if (a >= kSineCycleRadians) {
        a = 0.0f;
    }
}

void EffectManager::Show(int type, eng::Vec2 at) {
    if (EffectAbstract* effect = Get(type)) {
        effect->Active(at);
    }
}

void EffectManager::Show(int type, eng::Vec2 at, const std::string& text) {
    if (EffectAbstract* effect = Get(type)) {
        effect->Active(at, text);
    }
}

EffectAbstract* EffectManager::Get(int type) {
    // A request that comes before Start still finds the pools built; poolsBuilt_ makes later calls
    // return at once.
    BuildPools();
    if (type < 0 || static_cast<std::size_t>(type) >= prefabs.size()) {
        eng::Log::Error("EffectManager on '{}' has no effect type {} (types 0 to {})",
                        gameObject().Path(), type, static_cast<int>(prefabs.size()) - 1);
        return nullptr;
    }
    if (list.size() < prefabs.size()) {
        list.resize(prefabs.size());
    }
    auto& pool = list[type];
    // Handles to destroyed effects go first, since the loop below uses each pointer without a null
    // check.
    std::erase_if(pool, [](const eng::Handle<EffectAbstract>& handle) { return !handle; });
    for (const eng::Handle<EffectAbstract>& handle : pool) {
        EffectAbstract* effect = handle.Get();
        // Until the caller's Active makes IsUsing true, another Get of this type can return the
        // same instance.
        if (!effect->IsUsing()) {
            effect->gameObject().SetActive(false);
            return effect;
        }
    }
    return CreateInstance(type);
}

EffectAbstract* EffectManager::CreateInstance(int type) {
    const eng::AssetPath& prefab = prefabs[type];
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(world(), prefab.path, &gameObject());
    if (object == nullptr) {
        eng::Log::Error("EffectManager on '{}': effect type {} ('{}') cannot be loaded",
                        gameObject().Path(), type, prefab.path);
        return nullptr;
    }
    auto* effect = object->GetComponent<EffectAbstract>();
    if (effect == nullptr) {
        eng::Log::Error("EffectManager on '{}': effect type {} ('{}') has no effect component",
                        gameObject().Path(), type, prefab.path);
        world().Destroy(*object);
        return nullptr;
    }
    // A new instance enters the pool hidden and free, the same state a reused one is returned in.
    effect->Deactive();
    list[type].emplace_back(effect);
    return effect;
}

void EffectManager::ResetForRun() {
    for (const std::vector<eng::Handle<EffectAbstract>>& pool : list) {
        for (const eng::Handle<EffectAbstract>& effect : pool) {
            EffectAbstract* shown = effect.Get();
            // Either sign is enough: an effect may be marked in use while hidden, or still be
            // visible after it was freed.
            if (shown != nullptr && (shown->isUsing || shown->gameObject().activeSelf())) {
                shown->Deactive();
            }
        }
    }
    a = 0.0f;
    sinValue = 0.0f;
}

std::size_t EffectManager::PoolSize(int type) const {
    if (type < 0 || static_cast<std::size_t>(type) >= list.size()) {
        return 0;
    }
    std::size_t live = 0;
    for (const auto& handle : list[type]) {
        // Dead handles can linger until the next Get of this type, so only live ones are counted.
        live += handle ? 1 : 0;
    }
    return live;
}

void EffectManager::PlayFireWork() {
    PlayAll(fireworks);
}

void EffectManager::PlayFireWork2() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(kFireworkSound, kFireworkVolume);
    }
    PlayAll(fireworks2);
}

void EffectManager::PlayAll(const std::vector<eng::Handle<eng::ParticleSystem>>& systems) {
    for (const auto& handle : systems) {
        if (eng::ParticleSystem* system = handle.Get()) {
            system->Stop(true);
            system->Play();
        }
    }
}

}  // namespace tovarra
