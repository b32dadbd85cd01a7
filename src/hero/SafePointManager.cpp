/*
 * Gathers the world positions of this object's children shortly after start and finds the one
 * closest to a given position.
 */
#include "hero/SafePointManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SafePointManager);

void SafePointManager::Start() {
    StartRoutine(DoCollect());
}

eng::Routine SafePointManager::DoCollect() {
    co_await eng::WaitSeconds{kCollectDelaySeconds};
    CollectPoints();
}

void SafePointManager::CollectPoints() {
    // Emptied first, so a repeated call replaces the list instead of doubling it.
    points.clear();
    for (const auto& child : gameObject().children()) {
        points.push_back(child->position());
    }
}

eng::Vec2 SafePointManager::FindNearest(eng::Vec2 position) const {
    if (points.empty()) {
        return position;
    }
    // Starting from the first point gives a real point even if all lie beyond kFarAway.
    eng::Vec2 nearest = points.front();
    float best = kFarAway;
    for (eng::Vec2 point : points) {
        const float distance = eng::Vec2::Distance(point, position);
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

}  // namespace tovarra
