#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Label.h"

namespace tovarra {

// A number that grows in, holds for a second and shrinks away; a new number while it shows
// replaces the text and holds for a fresh second.
class DamagePopUpText : public eng::Component {
    TOVARRA_COMPONENT(DamagePopUpText)
public:
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kGrowShare = 0.2f;
    static constexpr float kShrinkShare = 0.25f;
    static constexpr float kGrownScale = 0.98f;
    static constexpr float kGoneScale = 0.02f;

    eng::Handle<eng::Label> text;
    float timer = kHoldSeconds;

    void Reflect(eng::Archive& archive) override;
    void OnDisable() override;

    void SetUp(int damage, int multiply);
    // "X3" for a multiplier, "+5" for damage, the plain number otherwise.
    static std::string LabelFor(int damage, int multiply);

private:
    eng::Routine DoPopUp();
};

}  // namespace tovarra
