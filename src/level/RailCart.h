#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {

// A cart that shuttles along its waypoints for ever, pausing at each. It travels one axis only
// (x for a side-way cart, y for an upright one), so its waypoints should line up on that axis.
// Its body is kinematic: it carries and pushes what it meets.
class RailCart : public eng::Component {
    TOVARRA_COMPONENT(RailCart)
public:
    // Close enough to a waypoint to count as there (units, along the travel axis).
    static constexpr float kArriveUnits = 0.1f;
    // Pause before the first run at level start (seconds).
    static constexpr float kStartPauseSeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    const std::vector<eng::Vec2>& Waypoints() const { return waypoints; }
    int Index() const { return index; }
    bool IsPausing() const { return timer > 0.0f; }

    std::vector<eng::Handle<eng::GameObject>> wps;
    // Level data: the path drawn as a polyline, in units from the cart's own position. Used when
    // `wps` names no waypoint objects.
    std::vector<eng::Vec2> points;
    eng::Handle<eng::Rigidbody2D> rb2d;
    // A velocity scale: the cart moves at speed x physics step time units per second.
    float speed = 1.0f;
    eng::Handle<eng::LineRenderer> trailLine;
    bool isSideWay = true;
    float delayTime = 0.2f;
    // A trigger on the cart's deck that hands a side-way cart's speed to the heroes on it (their
    // feet have no friction).
    eng::Handle<eng::GameObject> carrier;

private:
    void CollectWaypoints();
    void DrawTrail();
    void ShapeCarrier();
    void AimAtWaypoint();
    void Advance();
    // Signed distance from the body to the current waypoint along the travel axis.
    float AxisGap() const;
    bool HasArrived() const;

    std::vector<eng::Vec2> waypoints;
    int index = 0;
    float timer = kStartPauseSeconds;
    eng::Vec2 velocity{0, 0};
};

}  // namespace tovarra
