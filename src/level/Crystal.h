#pragma once

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "level/CrystalBeam.h"
#include "level/TriggerableObject.h"

namespace eng {
class Collider2D;
}

namespace tovarra {

class CrystalReceiver;

// A crystal whose beam bounces off mirrors onto receivers. It holds one receiver at a time: a
// beam swept from one receiver straight onto another lets the first go and lights the second.
// Switches of its channel only change the beam's look (a blink, then a fade); the beam goes on
// working whatever it looks like.
class Crystal : public TriggerableObject {
    TOVARRA_COMPONENT(Crystal)
public:
    // The switched look blinks this many half-turns of a sine, one step a frame.
    static constexpr float kBlinkEndRadians = 6.0f * eng::kPi;
    static constexpr float kBlinkStepRadians = eng::kPi / 4.0f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void OnActivated(eng::GameObject& obj) override;
    void OnReleased(eng::GameObject& obj) override;
    bool IsActive() const override { return isActive; }

    // Breaks the crystal: sound, the crystal-break effect, and the object hides.
    void Destroy();

    bool isPower() const { return beam.isPower(); }
    const CrystalBeam& Beam() const { return beam; }
    CrystalReceiver* HeldReceiver() const;

    CrystalBeam beam;
    eng::Handle<eng::Collider2D> otherCrystalCollider;
    bool isActive = true;

private:
    void Hold(eng::Collider2D* target);
    void Release();
    eng::Routine DoLook(bool fadeIn);

    eng::Handle<CrystalReceiver> held_;
};

}  // namespace tovarra
