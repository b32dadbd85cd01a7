#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the level's revive points. Each level brings its own, so the level run forgets
// the previous one before the next level claims the slot.
class SafePointManager : public eng::Component, public Singleton<SafePointManager> {
    TOVARRA_COMPONENT(SafePointManager)
public:
    void Awake() override { ClaimInstance(*this); }
    static void Forget() { ClearInstance(); }
};

}  // namespace tovarra
