#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "engine/Layers.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {

class Collider2D;

// Ray and overlap queries against the Box2D broad phase. Results are filtered by the layer of
// each collider's object, include triggers and name every collider once. Scratch buffers are
// kept between calls so per-frame queries do not allocate.
class PhysicsQueries {
public:
    // Rays longer than this are cut short.
    static constexpr float kMaxRayDistance = 100000.0f;  // m

    explicit PhysicsQueries(b2World& world) : world_(world) {}

    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    // All hits, nearest first, into the scratch list returned.
    const std::vector<RaycastHit2D>& RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                LayerMask mask);
    const std::vector<Collider2D*>& OverlapPoint(Vec2 point, LayerMask mask, bool firstOnly);
    const std::vector<Collider2D*>& OverlapShape(const b2Shape& shape, const b2Transform& where,
                                                 LayerMask mask, bool firstOnly);

private:
    struct Ray {
        b2Vec2 from;
        b2Vec2 to;
        b2Vec2 direction;
        float length;
    };
    static bool MakeRay(Vec2 origin, Vec2 direction, float distance, Ray& ray);
    static RaycastHit2D MakeHit(Collider2D& collider, Vec2 point, Vec2 normal, float distance,
                                float length);
    void CollectStartingInside(const Ray& ray, LayerMask mask, bool firstOnly);

    b2World& world_;
    std::vector<RaycastHit2D> hits_;
    std::vector<Collider2D*> colliders_;
};

}  // namespace eng
