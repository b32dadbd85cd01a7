#pragma once

namespace eng {

class World;

// Placeholder until the Box2D world lands.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world) : world_(world) {}
    void Step(float dt) {}

private:
    World& world_;
};

}  // namespace eng
