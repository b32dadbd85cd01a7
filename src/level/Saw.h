#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class AudioSource;
class LineRenderer;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {

// A circular saw that travels its waypoints in order, forever, resting briefly at each. It has
// no kill code: its collider carries the tag the hero dies on.
class Saw : public eng::Component {
    TOVARRA_COMPONENT(Saw)
public:
    // Distance per physics step at speed 1 (units): 0.1 a step is 5 units a second.
    static constexpr float kStepUnitsAtSpeedOne = 0.1f;
    // Close enough to a waypoint to count as there (units).
    static constexpr float kArriveUnits = 0.1f;
    // Rest at each waypoint, and before the first run at level start (seconds).
    static constexpr float kWaypointRestSeconds = 0.2f;
    static constexpr float kStartRestSeconds = 1.0f;
    // Blade turn per physics step (degrees).
    static constexpr float kBladeDegreesPerStep = 3.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    const std::vector<eng::Vec2>& waypoints() const { return waypoints_; }
    int index() const { return index_; }

    std::vector<eng::Handle<eng::GameObject>> wps;
    // Level data: the path drawn as a polyline, in units from the saw's own position. Used
    // when `wps` names no waypoint objects.
    std::vector<eng::Vec2> points;
    eng::Handle<eng::GameObject> blade;
    eng::Handle<eng::Rigidbody2D> rb2d;
    float speed = 1.0f;
    eng::Handle<eng::LineRenderer> trailLine;
    eng::Handle<eng::AudioSource> audio;
    float timer = kStartRestSeconds;
    // Spin direction about the view axis: 1 turns the blade anticlockwise, -1 clockwise.
    float axis = 1.0f;

private:
    void CollectWaypoints();
    void DrawRail();
    void OnSoundChanged(bool soundOn);

    std::vector<eng::Vec2> waypoints_;
    int index_ = 0;
};

}  // namespace tovarra
