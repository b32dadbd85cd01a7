#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/ColorType.h"
#include "level/IChannelOwner.h"
#include "level/IOnTriggered.h"
#include "level/LeverScreen.h"

namespace tovarra {

// A two-way toggle flipped by walking (or pushing a box) through it, on an object tagged
// "Lever". Every flip, in either direction, activates its listeners once more; a body has to
// come from the other side than last time to flip it again.
class Lever : public eng::Component, public IChannelOwner {
    TOVARRA_COMPONENT(Lever)
public:
    // The handle swings this far towards the side the body came from...
    static constexpr float kSwingDegrees = 45.0f;
    // ...easing for this long, then settles exactly.
    static constexpr float kSwingSeconds = 0.15f;
    // Share of the remaining angle covered each frame while easing.
    static constexpr float kSwingEasePerFrame = 0.15f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    ColorType Channel() const override { return type; }

    // The side of the lever a body is on: +1 right, -1 left.
    int SideOf(const eng::Collider2D& other) const;

    ColorType type = ColorType::Red;
    eng::Handle<eng::GameObject> buttonTransform;
    std::vector<eng::Handle<IOnTriggered>> triggerListenners;
    std::string onSFX = "lever";
    int lastDir = 0;
    eng::Handle<LeverScreen> leverScreen;
    // Drives fans (and crystals) only when set; everything else of its channel when not.
    bool isFan = false;
    eng::Handle<eng::GameObject> light;

private:
    void Flip(int dir);
    IOnTriggered* FirstListener() const;
    void ShowListenerState(bool screenShowsActive);
    eng::Routine DoSwing(int dir);

    eng::RoutineHandle swing_;
};

}  // namespace tovarra
