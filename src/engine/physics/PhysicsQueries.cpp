/*
 * Answers ray and overlap questions in two stages: the Box2D broad phase offers candidate
 * fixtures, then a layer check and an exact shape test decide. Rays are first normalised by
 * MakeRay, and colliders around the origin are gathered separately before the cast. The result
 * lists are members shared by all queries, so a returned reference holds only until the next call,
 * and a query must not be started while an earlier list is still being read.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider2D.h"

namespace eng {
namespace {

// Half size of the box searched around a point.
constexpr float kPointSearchMargin = 0.001f;  // m
// Shorter directions count as no direction at all, since dividing by such a length would give a
// meaningless unit vector.
constexpr float kMinDirectionLength = 1.0e-6f;

bool Accepts(const b2Fixture* fixture, LayerMask mask) {
    return mask.Contains(ColliderOf(fixture)->gameObject().layer);
}

// A collider can own several fixtures, and Box2D reports each of them; this linear search keeps
// the lists free of repeats.
bool Contains(const std::vector<Collider2D*>& list, const Collider2D* collider) {
    return std::find(list.begin(), list.end(), collider) != list.end();
}

// Lets a lambda serve as a Box2D query callback. Returning true continues the search, false ends
// it.
template <typename Report>
class QueryWith final : public b2QueryCallback {
public:
    explicit QueryWith(Report report) : report_(std::move(report)) {}
    bool ReportFixture(b2Fixture* fixture) override { return report_(fixture); }

private:
    Report report_;
};

// The same for rays, where the returned number steers the cast: -1 ignores the fixture, the hit's
// fraction shortens the ray to that point, and 1 goes on at full length.
template <typename Report>
class RayWith final : public b2RayCastCallback {
public:
    explicit RayWith(Report report) : report_(std::move(report)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        return report_(fixture, point, normal, fraction);
    }

private:
    Report report_;
};

// The broad phase searches boxes, not points, so a point becomes a square 0.002 m wide. It only
// picks candidates; TestPoint makes the decision.
b2AABB AroundPoint(b2Vec2 point) {
    b2AABB box;
    box.lowerBound = point - b2Vec2(kPointSearchMargin, kPointSearchMargin);
    box.upperBound = point + b2Vec2(kPointSearchMargin, kPointSearchMargin);
    return box;
}

}  // namespace

// Fills `ray` only when it returns true. Direction (3, 4) with distance 10 has length 5, so the
// unit direction is (0.6, 0.8) and the ray ends at origin + (6, 8).
bool PhysicsQueries::MakeRay(Vec2 origin, Vec2 direction, float distance, Ray& ray) {
    float directionLength = direction.Length();
    // The negated comparison also rejects a NaN length, and NaN distances are refused here because
    // std::clamp would let them through.
    if (!IsUsable(origin) || !IsUsable(direction) || !(directionLength > kMinDirectionLength) ||
        std::isnan(distance)) {
        return false;
    }
    ray.direction = ToB2(direction / directionLength);
    // An infinite distance becomes kMaxRayDistance and a negative one becomes 0, which leaves only
    // the test for colliders around the origin.
    ray.length = std::clamp(distance, 0.0f, kMaxRayDistance);
    ray.from = ToB2(origin);
    ray.to = ray.from + ray.length * ray.direction;
    return true;
}

RaycastHit2D PhysicsQueries::MakeHit(Collider2D& collider, Vec2 point, Vec2 normal, float distance,
                                     float length) {
    RaycastHit2D hit;
    hit.collider = &collider;
    hit.rigidbody = collider.attachedRigidbody();
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    // `length` is the clamped ray length: a hit at 25 on a ray of 100 gives 0.25. The check avoids
    // dividing by zero for a zero-length ray.
    hit.fraction = length > 0.0f ? distance / length : 0.0f;
    return hit;
}

// Box2D rays ignore shapes they start in; those count as hits at distance 0.
void PhysicsQueries::CollectStartingInside(const Ray& ray, LayerMask mask, bool firstOnly) {
    colliders_.clear();
    QueryWith query([&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        // The exact point test comes last, so it is skipped for filtered layers and for colliders
        // already listed.
        if (Accepts(fixture, mask) && !Contains(colliders_, collider) &&
            fixture->TestPoint(ray.from)) {
            colliders_.push_back(collider);
            return !firstOnly;
        }
        return true;
    });
    world_.QueryAABB(&query, AroundPoint(ray.from));
}

RaycastHit2D PhysicsQueries::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    Ray ray;
    if (!MakeRay(origin, direction, distance, ray)) {
        return {};
    }
    CollectStartingInside(ray, mask, true);
    // A collider around the origin beats whatever lies ahead, so the cast itself can be skipped.
    if (!colliders_.empty()) {
        return MakeHit(*colliders_.front(), origin, -FromB2(ray.direction), 0.0f, ray.length);
    }
    // Box2D's ray cast requires a ray with some length, so a zero-length one must end here.
    if (ray.length <= 0.0f) {
        return {};
    }
    b2Fixture* nearest = nullptr;
    b2Vec2 nearestPoint{};
    b2Vec2 nearestNormal{};
    float nearestFraction = 1.0f;
    RayWith closest(
        [&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
            if (!Accepts(fixture, mask)) {
                return -1.0f;
            }
            nearest = fixture;
            nearestPoint = point;
            nearestNormal = normal;
            nearestFraction = fraction;
            // Clipping the ray to this hit means later reports can only be as near or nearer, so
            // the last one stored is the nearest.
            return fraction;
        });
    world_.RayCast(&closest, ray.from, ray.to);
    if (nearest == nullptr) {
        return {};
    }
    return MakeHit(*ColliderOf(nearest), FromB2(nearestPoint), FromB2(nearestNormal),
                   nearestFraction * ray.length, ray.length);
}

const std::vector<RaycastHit2D>& PhysicsQueries::RaycastAll(Vec2 origin, Vec2 direction,
                                                            float distance, LayerMask mask) {
    hits_.clear();
    Ray ray;
    if (!MakeRay(origin, direction, distance, ray)) {
        return hits_;
    }
    CollectStartingInside(ray, mask, false);
    for (Collider2D* collider : colliders_) {
        hits_.push_back(MakeHit(*collider, origin, -FromB2(ray.direction), 0.0f, ray.length));
    }
    if (ray.length > 0.0f) {
        RayWith every([&](b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                          float fraction) {
            if (!Accepts(fixture, mask)) {
                return -1.0f;
            }
            Collider2D* collider = ColliderOf(fixture);
            float hitDistance = fraction * ray.length;
            // A collider with several fixtures may be hit more than once; only its nearest hit
            // stays. One that contains the origin is already listed at distance 0, which no later
            // hit can undercut.
            auto same = std::find_if(hits_.begin(), hits_.end(),
                                     [&](const RaycastHit2D& h) { return h.collider == collider; });
            RaycastHit2D hit =
                MakeHit(*collider, FromB2(point), FromB2(normal), hitDistance, ray.length);
            if (same == hits_.end()) {
                hits_.push_back(hit);
            } else if (hitDistance < same->distance) {
                *same = hit;
            }
            return 1.0f;
        });
        world_.RayCast(&every, ray.from, ray.to);
    }
    // std::sort, not stable_sort: the latter allocates a buffer on every call.
    std::sort(hits_.begin(), hits_.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Broad phase order is arbitrary, so equal distances are ordered by instance id to keep
        // the result repeatable.
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->InstanceId() < b.collider->InstanceId();
    });
    return hits_;
}

const std::vector<Collider2D*>& PhysicsQueries::OverlapPoint(Vec2 point, LayerMask mask,
                                                             bool firstOnly) {
    colliders_.clear();
    if (!IsUsable(point)) {
        return colliders_;
    }
    b2Vec2 at = ToB2(point);
    QueryWith query([&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (Accepts(fixture, mask) && !Contains(colliders_, collider) && fixture->TestPoint(at)) {
            colliders_.push_back(collider);
            return !firstOnly;
        }
        return true;
    });
    world_.QueryAABB(&query, AroundPoint(at));
    return colliders_;
}

// Only child 0 of `shape` is tested, so pass a circle, polygon or other single-child shape. The
// other side may be a chain with many children, and the first overlapping one is enough to list
// its collider.
const std::vector<Collider2D*>& PhysicsQueries::OverlapShape(const b2Shape& shape,
                                                             const b2Transform& where,
                                                             LayerMask mask, bool firstOnly) {
    colliders_.clear();
    b2AABB box;
    shape.ComputeAABB(&box, where, 0);
    QueryWith query([&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (!Accepts(fixture, mask) || Contains(colliders_, collider)) {
            return true;
        }
        const b2Shape* other = fixture->GetShape();
        const b2Transform& otherWhere = fixture->GetBody()->GetTransform();
        for (int32 child = 0; child < other->GetChildCount(); ++child) {
            if (b2TestOverlap(&shape, 0, other, child, where, otherWhere)) {
                colliders_.push_back(collider);
                return !firstOnly;
            }
        }
        return true;
    });
    world_.QueryAABB(&query, box);
    return colliders_;
}

}  // namespace eng
