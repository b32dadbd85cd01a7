/*
 * Keeps one pool of reusable copies per prefab, indexed by type. Awake creates the empty pools,
 * and after a delay Start's call to Init fills them gradually through DoFill. A copy is free
 * exactly while it is inactive: Get returns a free one or makes another, the caller activates it,
 * and deactivating gives it back.
 */
#include "enemies/Spawner.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneIO.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Spawner);

void Spawner::Reflect(eng::Archive& archive) {
    archive.Field("prefabs", prefabs);
    archive.Field("defaultCounts", defaultCounts);
}

void Spawner::Awake() {
    ClaimInstance(*this);
    // Every pool exists from the start, so a marker that asks before the fill began gets a
    // fresh copy instead of nothing.
    stack_.assign(prefabs.size(), {});
}

void Spawner::Start() {
    Invoke([this] { Init(); }, kFillDelaySeconds);
}

void Spawner::Init() {
    // A repeated Init ends the running fill first, so two fills never add copies side by side.
    StopRoutine(fill_);
    fill_ = StartRoutine(DoFill());
}

eng::Routine Spawner::DoFill() {
    for (std::size_t type = 0; type < prefabs.size(); ++type) {
        // Types without a count get no copies in advance: with counts {3} and two prefabs, type 1
        // is made only on demand.
        const int count = type < defaultCounts.size() ? defaultCounts[type] : 0;
        for (int made = 0; made < count; ++made) {
            Make(static_cast<int>(type));
            // Waiting some frames after each copy spreads the cost of instantiating over time.
            for (int frame = 0; frame < kFramesPerCopy; ++frame) {
                co_await eng::EndOfFrame{};
            }
        }
    }
}

bool Spawner::IsKnownType(int type) const {
    return type >= 0 && static_cast<std::size_t>(type) < stack_.size();
}

// The type must already be known, as it indexes both lists unchecked. Copies become children of
// the spawner and join the pool inactive, ready for Get.
eng::GameObject* Spawner::Make(int type) {
    eng::GameObject* copy = eng::SceneIO::InstantiatePrefab(
        world(), prefabs[static_cast<std::size_t>(type)].path, &gameObject());
    if (copy == nullptr) {
        eng::Log::Error("Spawner {}: cannot make type {} from '{}'", gameObject().Path(), type,
                        prefabs[static_cast<std::size_t>(type)].path);
        return nullptr;
    }
    copy->SetActive(false);
    stack_[static_cast<std::size_t>(type)].emplace_back(copy);
    return copy;
}

eng::GameObject* Spawner::Get(int type) {
    if (type == kRandomType && !stack_.empty()) {
        type = random().Range(0, static_cast<int>(stack_.size()));
    }
    if (!IsKnownType(type)) {
        eng::Log::Error("Spawner {}: no pool of type {}", gameObject().Path(), type);
        return nullptr;
    }
    for (const eng::Handle<eng::GameObject>& handle : stack_[static_cast<std::size_t>(type)]) {
        // The copy is not reserved: a second Get before the caller activates it returns the same
        // one. Handles to destroyed copies are passed over.
        if (eng::GameObject* copy = handle.Get(); copy != nullptr && !copy->activeSelf()) {
            return copy;
        }
    }
    return Make(type);
}

eng::GameObject* Spawner::GetAt(int index, int type) {
    if (!IsKnownType(type)) {
        eng::Log::Error("Spawner {}: no pool of type {}", gameObject().Path(), type);
        return nullptr;
    }
    const auto& pool = stack_[static_cast<std::size_t>(type)];
    // Unlike Get, this may return a copy in use, or null for a destroyed one. Past the end a new
    // copy is appended: index 7 in a pool of 3 yields the copy at index 3.
    if (index >= 0 && static_cast<std::size_t>(index) < pool.size()) {
        return pool[static_cast<std::size_t>(index)].Get();
    }
    return Make(type);
}

// Copies are hidden, not destroyed, so the pools keep their size and Get can hand the copies out
// again.
void Spawner::ClearAll() {
    for (const auto& pool : stack_) {
        for (const eng::Handle<eng::GameObject>& handle : pool) {
            if (eng::GameObject* copy = handle.Get()) {
                copy->SetActive(false);
            }
        }
    }
}

std::size_t Spawner::PoolSize(int type) const {
    return IsKnownType(type) ? stack_[static_cast<std::size_t>(type)].size() : 0;
}

}  // namespace tovarra
