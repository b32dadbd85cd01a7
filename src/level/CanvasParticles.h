#pragma once

#include "engine/Archive.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace tovarra {

// Shows a particle system on a canvas, over every panel, for celebrations such as the reward
// screens' fireworks. The canvas takes the system over: it runs it in canvas units around the
// centre of this element's rectangle and draws it here, never in the world.
class CanvasParticles : public eng::Graphic {
    TOVARRA_COMPONENT(CanvasParticles)
public:
    eng::Handle<eng::ParticleSystem> system;

    CanvasParticles() { raycastTarget = false; }

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void Paint(eng::UIPainter& painter, const eng::Rect& rect) override;

private:
    eng::ParticleSystem* TakeOver();
};

}  // namespace tovarra
