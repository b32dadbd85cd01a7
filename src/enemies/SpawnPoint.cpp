/*
 * Borrows one coin from the spawner a frame after Start, lays it over the marker and shows it. The
 * coin stays remembered in obj_, which OnDisable uses to hide it again.
 */
#include "enemies/SpawnPoint.h"

#include "enemies/Spawner.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpawnPoint);

void SpawnPoint::Reflect(eng::Archive& archive) {
    archive.Field("id", id);
    archive.Field("scale", scale);
    archive.Field("rotation", rotation);
}

void SpawnPoint::Start() {
    StartRoutine(DoPlace());
}

eng::Routine SpawnPoint::DoPlace() {
    // The wait gives a spawner that starts alongside this marker time to claim its instance and
    // create its pools.
    co_await eng::NextFrame{};
    if (obj_) {
        co_return;
    }
    Spawner* spawner = Spawner::Instance();
    eng::GameObject* coin = spawner != nullptr ? spawner->Get(SpawnType::Coin) : nullptr;
    if (coin == nullptr) {
        co_return;
    }
    obj_ = coin;
    // In world terms: the pool sits wherever the spawner is, and the coin must still land on
    // the marker, turned and sized like it.
    const eng::Vec2 markerScale = gameObject().lossyScale();
    const eng::GameObject* pool = coin->parent();
    const eng::Vec2 poolScale = pool != nullptr ? pool->lossyScale() : eng::Vec2{1.0f, 1.0f};
    coin->SetPosition(gameObject().position());
    coin->SetRotation(gameObject().rotation());
    // World scale is the parent's times the local one: a marker of 2 under a pool of 0.5 needs 4.
    // A zero pool scale would divide by zero, so the marker's scale is used as it is.
    coin->SetLocalScale({poolScale.x != 0.0f ? markerScale.x / poolScale.x : markerScale.x,
                         poolScale.y != 0.0f ? markerScale.y / poolScale.y : markerScale.y});
    coin->SetActive(true);
}

void SpawnPoint::OnDisable() {
    if (eng::GameObject* coin = obj_.Get()) {
        coin->SetActive(false);
    }
}

}  // namespace tovarra
