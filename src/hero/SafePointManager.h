#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace tovarra {

// Switches checkpoints on for its level: only while a level holds one does a hero revive at
// the last checkpoint it passed. Checkpoints move under it at start, and it keeps the
// positions of its children as the level's safe points. Each level brings its own, so the
// level run forgets the previous one before the next level claims the slot.
class SafePointManager : public eng::Component, public Singleton<SafePointManager> {
    TOVARRA_COMPONENT(SafePointManager)
public:
    // Seconds before the children are read, so checkpoints have moved in by then.
    static constexpr float kCollectDelaySeconds = 0.2f;
    // Farther than any point of a level (world units).
    static constexpr float kFarAway = 9999.0f;

    void OnEnable() override { ClaimInstance(*this); }
    void Start() override;
    void OnDisable() override { ReleaseInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    static void Forget() { ClearInstance(); }

    // The world positions of the children, in child order.
    void CollectPoints();
    // The safe point closest to `position` (the earlier one on a tie); `position` itself when
    // there are none.
    eng::Vec2 FindNearest(eng::Vec2 position) const;

    std::vector<eng::Vec2> points;

private:
    eng::Routine DoCollect();
};

}  // namespace tovarra
