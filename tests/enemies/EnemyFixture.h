#pragma once

#include <string>

#include "engine/Math.h"
#include "hero/HeroFixture.h"

namespace eng {
class GameObject;
}

namespace tovarra {
class PlayerController;
}

namespace tovarra::test {

// The hero fixture plus the effect pool and builders for enemies from their real prefabs.
class EnemyFixture : public HeroFixture {
public:
    void SetUp() override;

    // A prefab copy whose root (and body) stands at `at`.
    eng::GameObject& Spawn(const std::string& prefab, eng::Vec2 at,
                           eng::GameObject* parent = nullptr);
    template <typename T>
    T& SpawnAs(const std::string& prefab, eng::Vec2 at, eng::GameObject* parent = nullptr) {
        return *Spawn(prefab, at, parent).GetComponent<T>();
    }
    // A static wall box on the ground layer from `bottom` up to `top`.
    eng::GameObject& MakeWall(float x, float bottom, float top);
    // Death events sent so far.
    static int DeathEvents();
    // Runs steps until `done` holds; the seconds it took, or -1 after `limit` seconds.
    template <typename Pred>
    float SecondsUntil(Pred done, float limit) {
        for (int step = 0; step * kStep <= limit; ++step) {
            if (done()) {
                return static_cast<float>(step) * kStep;
            }
            Steps(1);
        }
        return -1.0f;
    }
};

}  // namespace tovarra::test
