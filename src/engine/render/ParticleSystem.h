#pragma once

#include <optional>
#include <vector>

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/render/BlendModeNames.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/ValueCurve.h"

namespace eng {

class Collider2D;

// A value picked uniformly between min and max for each particle. In content files: a number,
// or [min, max].
struct RandomRange {
    float min = 0.0f;
    float max = 0.0f;
    static RandomRange Of(float value) { return {value, value}; }
    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
    bool operator==(const RandomRange&) const = default;
};

// `count` particles at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
    bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShape { Point, Circle, Box };
enum class SimulationSpace { World, Local };

// Emits, moves and draws small sprites. Particles come from the shape around the object, fly in
// a direction spread by an angle, fall with a share of gravity, and change size and colour over
// their life. Randomness comes from a generator seeded from the world's, so headless runs
// repeat exactly.
class ParticleSystem : public RendererComponent {
    TOVARRA_COMPONENT(ParticleSystem)
public:
    static constexpr float kGravity = -9.81f;  // world units per second squared, like physics

    float duration = 5.0f;  // seconds per cycle
    bool looping = true;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    RandomRange startLifetime = RandomRange::Of(5.0f);
    RandomRange startSpeed = RandomRange::Of(5.0f);
    RandomRange startSize = RandomRange::Of(0.2f);
    RandomRange startRotation = RandomRange::Of(0.0f);  // degrees
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float rateOverTime = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Point;
    float radius = 1.0f;         // circle shape
    Vec2 boxSize{1.0f, 1.0f};    // box shape
    Vec2 direction{0.0f, 1.0f};  // local direction of flight
    float spreadDegrees = 360.0f;
    FloatCurve sizeOverLifetime = FloatCurve::Constant(1.0f);
    ColorGradient colorOverLifetime = ColorGradient::Constant(Color::White());
    SimulationSpace simulationSpace = SimulationSpace::World;
    int maxParticles = 1000;
    AssetPath texture;
    BlendMode blend = BlendMode::Alpha;
    // Collision reports: while on, a live particle that touches a collider on `collidesWith`
    // dies there and the collider's object hears OnParticleCollision. Off costs nothing.
    bool sendCollisionMessages = false;
    LayerMask collidesWith = LayerMask::All();
    // Touch radius as a share of the particle's drawn size.
    float collisionRadiusScale = 0.5f;

    void Reflect(Archive& archive) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    void Play();
    // Ends emission; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Playing until stopped, or for a one-shot system until its cycle ended and its particles died.
    bool IsPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emits at once, playing or not (still capped by maxParticles).
    void Emit(int count);
    void SetCollisionReports(bool on) { sendCollisionMessages = on; }
    // Runs the simulation forward; LateUpdate calls it with the frame time.
    void Simulate(float deltaSeconds);

    std::size_t particleCount() const { return particles_.size(); }
    float systemTime() const { return cycleTime_; }

    struct Particle {
        Vec2 position;  // world or local, by simulationSpace
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void EmitOne();
    Vec2 SpawnOffset();
    void AdvanceEmission(float deltaSeconds);
    void AdvanceParticles(float deltaSeconds);
    Vec2 WorldPositionOf(const Particle& particle) const;
    void ReportCollisions();
    void AddReported(GameObject& owner);
    void Tell(const Handle<GameObject>& target);

    Random random_;
    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    // Objects told of a hit this frame, so a cloud of particles reports once per object.
    std::vector<Handle<GameObject>> reported_;
    float cycleTime_ = 0.0f;
    float rateAccumulator_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::ParticleShape, "Point", "Circle", "Box");
TOVARRA_ENUM_NAMES(eng::SimulationSpace, "World", "Local");

template <>
struct eng::FieldCodec<eng::RandomRange> {
    static void Write(const RandomRange& v, Json& out, Archive&);
    static bool Read(const Json& j, RandomRange& v, Archive&);
};

template <>
struct eng::FieldCodec<eng::ParticleBurst> {
    static void Write(const ParticleBurst& v, Json& out, Archive&);
    static bool Read(const Json& j, ParticleBurst& v, Archive&);
};
