#pragma once

#include <string>
#include <string_view>

#include "engine/Math.h"
#include "hero/HeroFixture.h"

namespace eng {
class GameObject;
}

namespace tovarra::test {

// The hero fixture with a way to place the shipped hazard prefabs.
class HazardFixture : public HeroFixture {
public:
    // The prefab at `position`, named `name` (the death events carry it).
    // `degrees` turns it anticlockwise, as a map's rotation would before it wakes.
    eng::GameObject& Place(std::string_view prefab, eng::Vec2 position, const std::string& name,
                           float degrees = 0.0f);
    // Seconds of frames until `done` holds; false when `limit` passed first.
    template <typename Done>
    bool RunUntil(Done done, float limit) {
        for (float waited = 0.0f; waited < limit; waited += kStep) {
            if (done()) {
                return true;
            }
            Steps(1);
        }
        return done();
    }
    int DeathEvents() const;
};

}  // namespace tovarra::test
