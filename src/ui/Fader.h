#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class Image;
}

namespace tovarra {

// A full-screen veil: one fade to opaque and back, on a sine, with a short rest while the
// screen is covered (when whatever changes beneath is hidden).
class Fader : public eng::Component, public Singleton<Fader> {
    TOVARRA_COMPONENT(Fader)
public:
    // The angle's step per frame (radians): a quarter turn in 12.5 frames.
    static constexpr float kAngleStep = 0.12566371f;
    // Real seconds the screen stays covered.
    static constexpr float kFullSeconds = 0.1f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    // Ignored while a fade runs.
    void Fade();

    bool isFading = false;
    bool isFull = false;
    eng::Handle<eng::Image> sr;
    eng::Color c = eng::Color::Black();

private:
    eng::Routine DoFade();
    void SetAlpha(float alpha);

    eng::RoutineHandle fade_;
};

}  // namespace tovarra
