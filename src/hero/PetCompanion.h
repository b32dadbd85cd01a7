#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace tovarra {

class PlayerController;

// The chosen pet: a small companion that floats after the first hero, a little behind it and
// above its head, bobbing as it goes. It shows the pet stored as chosen and changes the moment
// another is chosen; without one it stays hidden.
class PetCompanion : public eng::Component {
    TOVARRA_COMPONENT(PetCompanion)
public:
    static constexpr int kCarrierHero = 0;
    static constexpr const char* kPictureFolder = "sprites/pets/pet_";

    // World units behind (x, against the hero's facing) and above (y) the hero's origin.
    eng::Vec2 offset{0.55f, 1.05f};
    // How fast the pet closes the gap, per second.
    float followRate = 5.0f;
    // World units and radians per second of the hover.
    float bobHeight = 0.07f;
    float bobRate = 3.5f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;

    // Shows the chosen pet, or hides the companion when there is none.
    void ShowChosenPet();
    int shownPet() const { return shownPet_; }

private:
    eng::Vec2 Target() const;

    eng::Handle<PlayerController> hero_;
    int shownPet_ = -1;
    float bobPhase_ = 0.0f;
};

}  // namespace tovarra
