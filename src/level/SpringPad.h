#pragma once

#include <cstdint>
#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Animator;
class Collider2D;
}  // namespace eng

namespace tovarra {

// A pad that throws a hero up along its own up direction: the hero's speed is cleared, then
// one impulse of `force` sends it flying, so every bounce reaches the same height.
class SpringPad : public eng::Component {
    TOVARRA_COMPONENT(SpringPad)
public:
    static constexpr const char* kActiveTrigger = "Active";
    static constexpr std::uint32_t kBuzzMilliseconds = 30;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // The impulse (N s); with the hero's mass of 1 it is the launch speed in units per second.
    float force = 200.0f;
    std::string sfx = "spring";

private:
    eng::Handle<eng::Animator> anim;
};

}  // namespace tovarra
