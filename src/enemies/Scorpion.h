#pragma once

#include "enemies/Impostor.h"
#include "engine/Layers.h"

namespace tovarra {

class PlayerController;

// A ground patroller on the impostor's walk that stings whatever hero gets in front of it or
// touches it, shield or not.
class Scorpion : public Impostor {
    TOVARRA_COMPONENT(Scorpion)
public:
    static constexpr float kFrontProbeRadius = 0.1f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;

    void SetIdle() override;
    bool IsPushing() override;
    bool IsGrounded() override;

    eng::LayerMask groundLayer{};
    eng::LayerMask pushLayer{};

private:
    // Stings `hero` unless the last sting is too recent; false while cooling down.
    bool TrySting(PlayerController* hero);
};

}  // namespace tovarra
