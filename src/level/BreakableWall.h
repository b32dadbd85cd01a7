#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace eng {
class BoxCollider2D;
class SpriteShapeRenderer;
}  // namespace eng

namespace tovarra {

// A cracked wall that stops heroes but gives way to a hard enough blow: a rolling or falling
// rock, a thrown box. Its stone changes look every ten levels.
class BreakableWall : public eng::Component {
    TOVARRA_COMPONENT(BreakableWall)
public:
    static constexpr std::size_t kContactsRead = 10;
    static constexpr int kCrumbleEffect = 6;
    // The hardest blow starts below any real one, so the first contact point always counts.
    static constexpr float kNoBlow = -99999.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    // A contact's first step reports no impulse yet: the blow shows in the step after.
    void OnCollisionStay2D(const eng::Collision2D& collision) override {
        OnCollisionEnter2D(collision);
    }

    bool isBroken() const { return broken_; }

    // Drawn as a rectangle in the level map (centred on the object): collider and stone fit it.
    eng::Vec2 size{0.8f, 2.0f};
    float durable = 6.4f;  // N*s the wall withstands
    std::string breakSFX = "wallBreak";
    eng::Handle<eng::SpriteShapeRenderer> ctr;
    std::vector<eng::AssetPath> fillTextures;
    std::vector<eng::ContactPoint2D> contactPoints =
        std::vector<eng::ContactPoint2D>(kContactsRead);

private:
    void FitToSize();
    float HardestBlow(const eng::Collision2D& collision);

    bool broken_ = false;
};

}  // namespace tovarra
