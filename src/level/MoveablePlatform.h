#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "level/TriggerableObject.h"

namespace eng {
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {

// A platform that a switch of its channel sends from its rest waypoint to its switched one and
// back. Plates hold it out while pressed; a lever sends it out and back on alternate flips.
// The platform body is kinematic, so it carries and pushes whatever it meets, and a side-way
// platform cannot be shoved off its rail.
class MoveablePlatform : public TriggerableObject {
    TOVARRA_COMPONENT(MoveablePlatform)
public:
    // A side-way platform's speed, in units per physics step per second of step time: 130 over
    // 0.02 s steps moves it 2.6 units a second.
    static constexpr float kSideWaySpeed = 130.0f;
    // Height of the carrier band above the platform's surface (units).
    static constexpr float kCarrierBandUnits = 0.3f;
    // Close enough to a waypoint to stop there (units).
    static constexpr float kArriveUnits = 0.1f;
    // The arrival sound plays once the platform comes this near its target (units).
    static constexpr float kArriveSoundUnits = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsFan() const override { return false; }
    bool IsActive() const override { return isActive; }

    // Travel out to the switched waypoint, or back to rest, from wherever the platform is.
    void DoTrigger();
    void DoRelease();
    bool IsTravelling() const { return IsReacting(); }

    eng::Handle<eng::Rigidbody2D> platformRB;
    eng::Handle<eng::GameObject> wpHolder;
    std::vector<eng::Vec2> wps;
    int index = 0;
    float speed = 1.0f;
    bool isSideWay = false;
    std::string moveSFX = "lift";
    std::string arriveSFX = "land";
    eng::Handle<eng::LineRenderer> line;
    bool isActive = true;
    // A trigger riding on the surface that hands a side-way platform's speed to the heroes on it
    // (their feet have no friction). Upright platforms lift heroes by contact alone, so theirs
    // is switched off.
    eng::Handle<eng::GameObject> carrier;
    // Level data: where the switched waypoint lies from the rest one (units); zero keeps the
    // prefab's waypoints.
    eng::Vec2 travel{0, 0};
    // Level data: the platform's width and height (units); zero keeps the prefab's.
    eng::Vec2 size{0, 0};

private:
    void PlaceSwitchedWaypoint();
    void ApplySize();
    void ShapeCarrier();
    void ConfigureBody();
    eng::Routine DoTravel(eng::Vec2 target, bool playStartSound);
    float DistanceTo(eng::Vec2 target) const;
    void Play(const std::string& clip) const;
};

}  // namespace tovarra
