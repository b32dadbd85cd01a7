#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "level/CrystalBeam.h"

namespace eng {
class Collider2D;
}

namespace tovarra {

class Water;

// A crystal whose beam freezes the water it reaches. Like a crystal it holds one target at a
// time; its beam's texture streams along the line.
class FrostLaser : public eng::Component {
    TOVARRA_COMPONENT(FrostLaser)
public:
    // Texture repeats per second the frost streams along the beam.
    static constexpr float kDefaultScrollSpeed = -2.0f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void Destroy();

    bool isPower() const { return beam.isPower(); }
    const CrystalBeam& Beam() const { return beam; }
    Water* HeldWater() const { return held_.Get(); }

    CrystalBeam beam;
    float scrollSpeed = kDefaultScrollSpeed;
    eng::Handle<eng::Collider2D> otherCrystalCollider;

private:
    void Hold(eng::Collider2D* target);
    void Release();

    eng::Handle<Water> held_;
};

}  // namespace tovarra
