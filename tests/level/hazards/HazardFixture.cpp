/*
 * Puts hazard prefabs into the test world and counts the death events sent so far. Place sets up a
 * holder with the position and rotation first and then instantiates the prefab beneath it.
 */
#include "HazardFixture.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "services/AnalyticsManager.h"

namespace tovarra::test {

eng::GameObject& HazardFixture::Place(std::string_view prefab, eng::Vec2 position,
                                      const std::string& name, float degrees) {
    // Under a holder already in place, so the bodies the prefab makes start where they belong.
    eng::GameObject& holder = world->CreateObject(name + " Holder");
    holder.SetPosition(position);
    holder.SetRotation(degrees);
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, prefab, &holder);
    if (object == nullptr) {
        // Place returns a reference, so a failed load has to end the test here; there is no null
        // to hand back.
        throw std::runtime_error("the prefab " + std::string(prefab) + " did not load");
    }
    object->name = name;
    return *object;
}

int HazardFixture::DeathEvents() const {
    int count = 0;
    for (const std::string& event : AnalyticsManager::SentEvents()) {
        count += event.starts_with("DIE_") ? 1 : 0;
    }
    return count;
}

}  // namespace tovarra::test
