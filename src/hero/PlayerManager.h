#pragma once

#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for the owner of the level's heroes; the level run only asks for the win pose.
class PlayerManager : public eng::Component, public Singleton<PlayerManager> {
    TOVARRA_COMPONENT(PlayerManager)
public:
    void Awake() override { ClaimInstance(*this); }
    // Every hero plays its win animation.
    void Joy();
    int joyCount = 0;
};

}  // namespace tovarra
