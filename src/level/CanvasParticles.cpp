/*
 * Runs a particle system by hand and draws its particles as one batch of textured quads on a
 * canvas. TakeOver finds the system and switches off its own running, Update advances it by the
 * frame's time, and Paint turns the live particles into geometry around the centre of the given
 * rectangle.
 */
#include "level/CanvasParticles.h"

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/UIResources.h"

namespace tovarra {
namespace {

eng::Color Multiply(eng::Color a, eng::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(CanvasParticles);

void CanvasParticles::Reflect(eng::Archive& archive) {
    Graphic::Reflect(archive);
    archive.Field("system", system);
}

void CanvasParticles::Awake() {
    TakeOver();
}

eng::ParticleSystem* CanvasParticles::TakeOver() {
    // An unset handle falls back to a particle system on this same object.
    if (!system) {
        system = GetComponent<eng::ParticleSystem>();
    }
    eng::ParticleSystem* taken = system.Get();
    if (taken != nullptr) {
        // Disabled, the world neither runs nor draws it; positions are canvas units here.
        taken->SetEnabled(false);
        taken->simulationSpace = eng::SimulationSpace::Local;
    }
    return taken;
}

void CanvasParticles::Update() {
    // Taking over again each frame switches the system back off if something has enabled it since;
    // otherwise it could be advanced twice.
    if (eng::ParticleSystem* taken = TakeOver()) {
        const eng::Time& clock = time();
        taken->Simulate(taken->useUnscaledTime ? clock.unscaledDeltaTime : clock.frameDeltaTime);
    }
}

void CanvasParticles::Paint(eng::UIPainter& painter, const eng::Rect& rect) {
    eng::ParticleSystem* taken = system.Get();
    if (taken == nullptr || taken->particleCount() == 0) {
        return;
    }
    eng::TextureId texture;
    // The whole texture range stands in when no texture is named or its sprite is not found.
    eng::Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    if (!taken->texture.empty()) {
        if (auto sprite =
                eng::UIResources::Sprites().Find(taken->texture.path, painter.pixelsPerUnit())) {
            texture = sprite->texture;
            uv = sprite->uv;
        }
    }
    // The parts of the tint shared by all particles are multiplied once, ahead of the loop.
    eng::Color tint = Multiply(Multiply(taken->color, color), stateTint);
    eng::Vec2 centre = rect.Center();
    eng::UIGeometry geometry;
    for (const eng::ParticleSystem::Particle& particle : taken->particles()) {
        // Age becomes a fraction of the lifetime for the curves: 1 s into a 4 s life reads them at
        // 0.25.
        float life = particle.age / particle.lifetime;
        float half = particle.size * taken->sizeOverLifetime.Evaluate(life) * 0.5f;
        if (half <= 0.0f) {
            continue;
        }
        eng::Color shade =
            Multiply(Multiply(particle.color, taken->colorOverLifetime.Evaluate(life)), tint);
        eng::Vec2 at = centre + particle.position;
        eng::Vec2 right = eng::Vec2{half, 0.0f}.Rotated(particle.rotation);
        eng::Vec2 up = eng::Vec2{0.0f, half}.Rotated(particle.rotation);
        // Indices count from the vertices already stored, so skipped particles leave no gaps: the
        // third quad drawn has base 8 and uses 8, 9, 10 and 8, 10, 11.
        auto base = static_cast<uint32_t>(geometry.vertices.size());
        // The corners on the minus-up side take yMax, so the texture's v coordinate runs opposite
        // to `up`.
        geometry.vertices.push_back({at - right - up, {uv.x, uv.yMax()}, shade});
        geometry.vertices.push_back({at + right - up, {uv.xMax(), uv.yMax()}, shade});
        geometry.vertices.push_back({at + right + up, {uv.xMax(), uv.y}, shade});
        geometry.vertices.push_back({at - right + up, {uv.x, uv.y}, shade});
        for (uint32_t offset : {0u, 1u, 2u, 0u, 2u, 3u}) {
            geometry.indices.push_back(base + offset);
        }
    }
    painter.Draw(texture, geometry);
}

}  // namespace tovarra
