#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class AudioSource;
class Rigidbody2D;
}  // namespace eng

namespace tovarra {

// A heavy rock that rolls when pushed: it rumbles while it rolls, and lands with a thud, dust
// and a shake when it hits the ground hard. Its trigger child stays upright as it turns.
class RockCube : public eng::Component {
    TOVARRA_COMPONENT(RockCube)
public:
    // Horizontal speed above which the rock counts as rolling (world units per second).
    static constexpr float kRollingSpeed = 0.5f;
    // A landing at least this hard (N*s, largest over the contact points) is heard and felt.
    static constexpr float kHeavyLandingImpulse = 60.0f;
    static constexpr float kLandingVolume = 0.5f;
    static constexpr int kDustEffect = 0;
    static constexpr float kShakePower = 0.1f;  // world units
    static constexpr float kShakeSeconds = 0.1f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    // A contact's first step reports no impulse yet: the blow shows in the step after.
    void OnCollisionStay2D(const eng::Collision2D& collision) override {
        OnCollisionEnter2D(collision);
    }

    bool isRolling() const { return isPlay; }

    std::string rockSfx = "rock";
    eng::Handle<eng::Rigidbody2D> rb;
    eng::Handle<eng::AudioSource> audio;
    eng::Handle<eng::GameObject> trigger;
    bool isPlay = false;
    eng::Vec2 zero{};

private:
    void FollowRolling(bool soundOn);
};

}  // namespace tovarra
