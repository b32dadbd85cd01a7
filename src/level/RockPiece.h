#pragma once

#include <cstdint>
#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// A loose chunk of rock that shatters into dust the moment it hits a hero or the ground.
class RockPiece : public eng::Component {
    TOVARRA_COMPONENT(RockPiece)
public:
    static constexpr float kBreakVolume = 0.3f;
    static constexpr int kShatterEffect = 4;
    static constexpr float kShakePower = 0.05f;  // world units
    static constexpr float kShakeSeconds = 0.05f;
    static constexpr std::uint32_t kBuzzMilliseconds = 20;

    void Reflect(eng::Archive& archive) override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    bool isBroken() const { return broken_; }

    std::string breakSFX = "rockBreak";

private:
    bool broken_ = false;
};

}  // namespace tovarra
