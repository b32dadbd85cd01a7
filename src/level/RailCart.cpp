#include "level/RailCart.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RailCart);

void RailCart::Reflect(eng::Archive& archive) {
    archive.Field("wps", wps);
    archive.Field("points", points);
    archive.Field("rb2d", rb2d);
    archive.Field("speed", speed);
    archive.Field("trailLine", trailLine);
    archive.Field("isSideWay", isSideWay);
    archive.Field("timer", timer);
    archive.Field("delayTime", delayTime);
    archive.Field("carrier", carrier);
}

void RailCart::Start() {
    CollectWaypoints();
    ShapeCarrier();
    AimAtWaypoint();
    DrawTrail();
}

void RailCart::OnDisable() {
    // A kinematic body keeps its last velocity, and a cart hidden mid-run would drift away.
    if (eng::Rigidbody2D* body = rb2d.Get(); body != nullptr && body->hasBody()) {
        body->SetVelocity({0, 0});
    }
}

void RailCart::CollectWaypoints() {
    waypoints.clear();
    for (const auto& waypoint : wps) {
        if (const eng::GameObject* object = waypoint.Get()) {
            waypoints.push_back(object->position());
        }
    }
    if (waypoints.empty()) {
        // Taken once: the path stays where it was drawn while the cart's own object moves.
        for (eng::Vec2 point : points) {
            waypoints.push_back(gameObject().TransformPoint(point));
        }
    }
}

void RailCart::DrawTrail() {
    eng::LineRenderer* rail = trailLine.Get();
    if (rail == nullptr) {
        return;
    }
    rail->useWorldSpace = true;
    if (waypoints.size() >= 2) {
        rail->SetPositions({waypoints[0], waypoints[1]});
    } else {
        rail->SetPositions({});
    }
}

void RailCart::ShapeCarrier() {
    // An upright cart lifts heroes by contact; a carrier there would fling them off at the ends.
    if (eng::GameObject* band = carrier.Get()) {
        band->SetActive(isSideWay);
    }
}

float RailCart::AxisGap() const {
    const eng::Rigidbody2D* body = rb2d.Get();
    if (body == nullptr || waypoints.empty()) {
        return 0.0f;
    }
    const eng::Vec2 target = waypoints[static_cast<std::size_t>(index)];
    const eng::Vec2 here = body->position();
    return isSideWay ? target.x - here.x : target.y - here.y;
}

bool RailCart::HasArrived() const {
    const float gap = AxisGap();
    if (std::abs(gap) <= kArriveUnits) {
        return true;
    }
    // Past the waypoint already: a fast cart could step over the arrival band and run away.
    const float heading = isSideWay ? velocity.x : velocity.y;
    return heading != 0.0f && gap * heading < 0.0f;
}

void RailCart::AimAtWaypoint() {
    const float step = speed * eng::Time::kFixedDeltaSeconds;
    const float sign = AxisGap() < 0.0f ? -1.0f : 1.0f;
    if (isSideWay) {
        velocity.x = step * sign;
    } else {
        velocity.y = step * sign;
    }
}

void RailCart::Advance() {
    index = (index + 1) % static_cast<int>(waypoints.size());
    timer = delayTime;
    if (eng::Rigidbody2D* body = rb2d.Get()) {
        body->SetVelocity({0, 0});
    }
    AimAtWaypoint();
}

void RailCart::Update() {
    if (timer > 0.0f) {
        timer -= time().deltaTime();
        return;
    }
    eng::Rigidbody2D* body = rb2d.Get();
    // A cart without a path stands still instead of dividing by an empty list.
    if (body == nullptr || waypoints.empty()) {
        return;
    }
    if (!HasArrived()) {
        body->SetVelocity(velocity);
        return;
    }
    Advance();
}

}  // namespace tovarra
