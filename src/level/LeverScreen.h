#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Label.h"

namespace tovarra {

// The small display a lever can carry: an "on" or an "off" label, and a fan picture that spins
// while it shows "on".
class LeverScreen : public eng::Component {
    TOVARRA_COMPONENT(LeverScreen)
public:
    // How far the fan picture turns each frame while the screen shows "on".
    static constexpr float kFanDegreesPerFrame = 4.0f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;

    // Shows `active` and writes it to the log with the name of the thing the screen sits on.
    void SetActive(bool active);

    eng::Handle<eng::GameObject> fan;
    eng::Handle<eng::Label> on;
    eng::Handle<eng::Label> off;
    bool isActive = true;
    // The fan picture turns about this axis; in the plane only its z counts (its sign gives the
    // direction).
    std::vector<float> axis{0.0f, 0.0f, 1.0f};

private:
    void ShowLabels() const;
    float SpinSign() const;
};

}  // namespace tovarra
