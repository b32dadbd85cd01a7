/*
 * Simulates short-lived particles and draws them as textured squares in one item. LateUpdate feeds
 * Simulate, which ages and moves the living particles, emits new ones from the rate and the
 * bursts, and then may trade particles that touch colliders for messages to the objects they hit.
 * Play and Stop only switch emission state, so living particles carry on until they expire or are
 * cleared. Positions are stored in world or local space, and WorldPositionOf hides the difference
 * from collision, bounds and drawing. The functions at the end convert ranges and bursts to and
 * from JSON.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(ParticleSystem);

namespace {

// A very short cycle could otherwise spin through thousands of wraps in one frame.
constexpr int kMaxCyclesPerStep = 64;
constexpr float kMinimumDurationSeconds = 0.01f;
constexpr float kRateTolerance = 1e-4f;
// Whatever a content file asks for, one system never holds more than this.
constexpr int kMaxParticlesLimit = 10000;
// Colliders one particle may touch at once; more are not told.
constexpr std::size_t kMaxTouchesPerParticle = 8;
// A particle smaller than this still touches what it passes through (units).
constexpr float kMinimumTouchRadius = 0.01f;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void ParticleSystem::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("duration", duration);
    archive.Field("looping", looping);
    archive.Field("playOnAwake", playOnAwake);
    archive.Field("useUnscaledTime", useUnscaledTime);
    archive.Field("startLifetime", startLifetime);
    archive.Field("startSpeed", startSpeed);
    archive.Field("startSize", startSize);
    archive.Field("startRotation", startRotation);
    archive.Field("startColor", startColor);
    archive.Field("gravityModifier", gravityModifier);
    archive.Field("rateOverTime", rateOverTime);
    archive.Field("bursts", bursts);
    archive.Field("shape", shape);
    archive.Field("radius", radius);
    archive.Field("boxSize", boxSize);
    archive.Field("direction", direction);
    archive.Field("spreadDegrees", spreadDegrees);
    archive.Field("sizeOverLifetime", sizeOverLifetime);
    archive.Field("colorOverLifetime", colorOverLifetime);
    archive.Field("simulationSpace", simulationSpace);
    archive.Field("maxParticles", maxParticles);
    archive.Field("texture", texture);
    archive.Field("blend", blend);
    archive.Field("sendCollisionMessages", sendCollisionMessages);
    archive.Field("collidesWith", collidesWith);
    archive.Field("collisionRadiusScale", collisionRadiusScale);
}

void ParticleSystem::Awake() {
    // A single draw from the shared generator seeds this system's own, so later picks do not
    // disturb the shared sequence.
    random_.Seed(
        static_cast<uint64_t>(world().looksRandom().Range(0, std::numeric_limits<int>::max())));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    // Only a system that is still emitting ignores the call. One whose emission has ended while
    // particles live on starts a new cycle and keeps those particles.
    if (playing_ && emitting_) {
        return;
    }
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    rateAccumulator_ = 0.0f;
    burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // With a maximum of 100 and 95 alive, a request for 10 adds 5. Lowering maxParticles can make
    // the room negative, and then the loop adds nothing.
    int room =
        std::clamp(maxParticles, 0, kMaxParticlesLimit) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

Vec2 ParticleSystem::SpawnOffset() {
    switch (shape) {
        case ParticleShape::Circle:
            return random_.InsideUnitCircle() * radius;
        case ParticleShape::Box:
            return {random_.Range(-0.5f, 0.5f) * boxSize.x, random_.Range(-0.5f, 0.5f) * boxSize.y};
        case ParticleShape::Point:
            break;
    }
    return {};
}

void ParticleSystem::EmitOne() {
    Particle particle;
    Vec2 offset = SpawnOffset();
    float spread = std::clamp(spreadDegrees, 0.0f, 360.0f);
    Vec2 heading = direction.Normalized();
    // A zero direction offers nothing to rotate, so such particles head up.
    if (heading.LengthSquared() == 0) {
        heading = {0, 1};
    }
    // The spread is split over both sides of the heading: 30 degrees means -15 to 15.
    heading = heading.Rotated(random_.Range(-spread * 0.5f, spread * 0.5f));
    float speed = startSpeed.Pick(random_);
    // The floor keeps the later divisions of age by lifetime away from zero.
    particle.lifetime = std::max(startLifetime.Pick(random_), 1e-3f);
    particle.size = startSize.Pick(random_);
    particle.rotation = startRotation.Pick(random_);
    particle.color = startColor;
    // In world space the object's transform is applied once, at birth, so a particle stays on its
    // course when the object moves. In local space it is applied at each use, so particles follow
    // the object.
    if (simulationSpace == SimulationSpace::World) {
        particle.position = gameObject().TransformPoint(offset);
        particle.velocity = gameObject().TransformDirection(heading) * speed;
    } else {
        particle.position = offset;
        particle.velocity = heading * speed;
    }
    particles_.push_back(particle);
}

void ParticleSystem::LateUpdate() {
    const Time& clock = Component::time();
    Simulate(useUnscaledTime ? clock.unscaledDeltaTime : clock.frameDeltaTime);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    if (deltaSeconds < 0) {
        return;
    }
    // Old particles advance before new ones are emitted, so a newborn is first seen at age 0 on
    // its spawn point. Collisions come last and test the newborns as well.
    AdvanceParticles(deltaSeconds);
    AdvanceEmission(deltaSeconds);
    if (sendCollisionMessages && !particles_.empty()) {
        ReportCollisions();
    }
    // Once emission has run out, the system counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
    }
}

void ParticleSystem::AdvanceParticles(float deltaSeconds) {
    Vec2 gravity{0.0f, kGravity * gravityModifier};
    if (simulationSpace == SimulationSpace::Local) {
        // Gravity pulls down in the world, whatever the object's turn.
        gravity = gravity.Rotated(-gameObject().rotation());
    }
    for (Particle& particle : particles_) {
        particle.age += deltaSeconds;
        particle.velocity += gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
    }
    // Removing at exactly the lifetime keeps age divided by lifetime below 1 for the curves
    // evaluated afterwards.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::AdvanceEmission(float deltaSeconds) {
    if (!emitting_) {
        return;
    }
    // The flags are indexed alongside bursts below, so the sizes must match; a changed burst count
    // marks them all as not fired.
    if (burstFired_.size() != bursts.size()) {
        burstFired_.assign(bursts.size(), false);
    }
    float cycle = std::max(duration, kMinimumDurationSeconds);
    float remaining = deltaSeconds;
    // Each pass runs to the end of the frame or of the cycle, whichever comes first. With a cycle
    // of 1, a position of 0.9 and a frame of 0.3, it steps 0.1, wraps, then steps 0.2. Time left
    // after the last allowed pass is dropped.
    for (int wraps = 0; wraps < kMaxCyclesPerStep; ++wraps) {
        float step = std::min(remaining, cycle - cycleTime_);
        float reached = cycleTime_ + step;
        rateAccumulator_ += std::max(0.0f, rateOverTime) * step;
        // The tolerance keeps 60 frames at 10 per second from adding up to 9.9999 particles.
        float dueCount = std::floor(rateAccumulator_ + kRateTolerance);
        // The remainder carries over, and may dip just below zero: 0.99995 emits one particle and
        // leaves -0.00005, so the average rate holds.
        rateAccumulator_ -= dueCount;
        // Limited while still a float, because converting a value too large for int is undefined.
        int due = static_cast<int>(std::min(dueCount, static_cast<float>(kMaxParticlesLimit)));
        Emit(due);
        for (std::size_t i = 0; i < bursts.size(); ++i) {
            // A burst at time 0 fires on the first step, even one of zero length. A burst set
            // later than the cycle's end is not reached.
            if (!burstFired_[i] && bursts[i].time <= reached) {
                burstFired_[i] = true;
                Emit(bursts[i].count);
            }
        }
        cycleTime_ = reached;
        remaining -= step;
        if (cycleTime_ >= cycle) {
            if (!looping) {
                emitting_ = false;
                return;
            }
            cycleTime_ = 0.0f;
            // Each burst becomes due again in the new cycle.
            burstFired_.assign(bursts.size(), false);
        }
        if (remaining <= 0.0f) {
            return;
        }
    }
}

// Removes each particle that touches a foreign collider and collects the objects hit, then tells
// them. However many particles strike an object in one call, it is told once.
void ParticleSystem::ReportCollisions() {
    PhysicsWorld& physics = world().physics();
    reported_.clear();
    std::array<Collider2D*, kMaxTouchesPerParticle> touched{};
    GameObject& self = gameObject();
    // Listeners hear of hits only once the particles are settled: one may stop or clear this
    // system from its callback.
    std::erase_if(particles_, [&](const Particle& particle) {
        float life = particle.age / particle.lifetime;
        float radius =
            std::max(particle.size * sizeOverLifetime.Evaluate(life) * collisionRadiusScale,
                     kMinimumTouchRadius);
        int count =
            physics.OverlapCircleNonAlloc(WorldPositionOf(particle), radius, touched, collidesWith);
        bool hit = false;
        for (int i = 0; i < count; ++i) {
            GameObject& owner = touched[static_cast<std::size_t>(i)]->gameObject();
            // The system's own object and its children are passed over, so an emitter placed
            // inside its own collider does not swallow its particles.
            if (&owner == &self || owner.IsChildOf(self)) {
                continue;
            }
            hit = true;
            AddReported(owner);
            // A collider may sit on a child of the object that carries the body, so both are told;
            // AddReported drops the second when they are the same.
            if (Rigidbody2D* body = touched[static_cast<std::size_t>(i)]->attachedRigidbody()) {
                AddReported(body->gameObject());
            }
        }
        return hit;
    });
    for (const Handle<GameObject>& target : reported_) {
        Tell(target);
    }
}

void ParticleSystem::AddReported(GameObject& owner) {
    for (const Handle<GameObject>& known : reported_) {
        if (known.Get() == &owner) {
            return;
        }
    }
    reported_.emplace_back(&owner);
}

void ParticleSystem::Tell(const Handle<GameObject>& target) {
    // The handle is resolved again here because an earlier listener may have destroyed or
    // deactivated this target.
    GameObject* owner = target.Get();
    if (owner == nullptr || !owner->activeInHierarchy()) {
        return;
    }
    // Components added from a callback wait for the next report.
    const std::size_t count = owner->components().size();
    // Walks by index and checks the live size too, since a callback may add or remove components
    // and would invalidate an iterator.
    for (std::size_t i = 0; i < count && i < owner->components().size(); ++i) {
        Component* listener = owner->components()[i].get();
        if (listener->isActiveAndEnabled()) {
            listener->OnParticleCollision(gameObject());
        }
    }
}

Vec2 ParticleSystem::WorldPositionOf(const Particle& particle) const {
    return simulationSpace == SimulationSpace::World
               ? particle.position
               : gameObject().TransformPoint(particle.position);
}

std::optional<Rect> ParticleSystem::WorldBounds() const {
    if (particles_.empty()) {
        return std::nullopt;
    }
    std::vector<Vec2> points;
    points.reserve(particles_.size());
    float largest = 0.0f;
    for (const Particle& particle : particles_) {
        points.push_back(WorldPositionOf(particle));
        largest = std::max(largest, particle.size);
    }
    // Takes the curve's highest value instead of each particle's current one, so the box may be
    // larger than what is drawn. A largest size of 2 at a peak of 1 pads by 1.4144.
    float curveMax = sizeOverLifetime.constant;
    for (const FloatCurve::Key& key : sizeOverLifetime.keys) {
        curveMax = std::max(curveMax, key.value);
    }
    // Half the diagonal of the largest square, so rotated particles stay inside.
    return render_geometry::Inflate(*render_geometry::BoundsOf(points),
                                    largest * std::max(curveMax, 0.0f) * 0.7072f);
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty()) {
        return;
    }
    TextureId textureId = texture.empty() ? TextureId{} : SpriteAtlas::Get(texture.path).texture;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    vertices.reserve(particles_.size() * 4);
    indices.reserve(particles_.size() * 6);
    for (const Particle& particle : particles_) {
        float life = particle.age / particle.lifetime;
        float half = particle.size * sizeOverLifetime.Evaluate(life) * 0.5f;
        // Particles shrunk to nothing add no vertices, so the buffers may end up smaller than
        // reserved, or empty.
        if (half <= 0) {
            continue;
        }
        Color tint = Multiply(Multiply(particle.color, colorOverLifetime.Evaluate(life)), color);
        Vec2 centre = WorldPositionOf(particle);
        // These are half edges, turned with the particle; adding and subtracting them from the
        // centre gives the four corners.
        Vec2 right = Vec2{half, 0}.Rotated(particle.rotation);
        Vec2 up = Vec2{0, half}.Rotated(particle.rotation);
        uint32_t base = static_cast<uint32_t>(vertices.size());
        // Texture v runs downwards, so the bottom corners take 1 and the top ones 0.
        vertices.push_back({centre - right - up, {0, 1}, tint});
        vertices.push_back({centre + right - up, {1, 1}, tint});
        vertices.push_back({centre + right + up, {1, 0}, tint});
        vertices.push_back({centre - right + up, {0, 0}, tint});
        // Two triangles share the diagonal from the first corner: a base of 4 gives 4-5-6 and
        // 4-6-7.
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    if (!indices.empty()) {
        list.AddTriangles(MakeItem(textureId, blend), vertices, indices);
    }
}

}  // namespace eng

void eng::FieldCodec<eng::RandomRange>::Write(const RandomRange& v, Json& out, Archive&) {
    // A range with equal ends is written as a plain number, such as 2, and others as a pair like
    // [1, 3]; Read accepts both.
    out = v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void eng::FieldCodec<eng::ParticleBurst>::Write(const ParticleBurst& v, Json& out, Archive&) {
    out = Json::array({v.time, v.count});
}

bool eng::FieldCodec<eng::RandomRange>::Read(const Json& j, RandomRange& v, Archive&) {
    if (j.is_number()) {
        v = RandomRange::Of(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        float a = j[0].get<float>();
        float b = j[1].get<float>();
        // The pair may come in either order: [3, 1] is read as 1 to 3.
        v = {std::min(a, b), std::max(a, b)};
        return true;
    }
    return false;
}

bool eng::FieldCodec<eng::ParticleBurst>::Read(const Json& j, ParticleBurst& v, Archive&) {
    // The count must be a whole number, and a negative one becomes 0. Any other shape returns
    // false and leaves v as it was.
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number_integer()) {
        v = {j[0].get<float>(), std::max(0, j[1].get<int>())};
        return true;
    }
    // The object form is accepted as well, but Write stores a burst as a [time, count] pair, so it
    // changes form when saved.
    if (j.is_object() && j.contains("time") && j.contains("count") && j["time"].is_number() &&
        j["count"].is_number_integer()) {
        v = {j["time"].get<float>(), std::max(0, j["count"].get<int>())};
        return true;
    }
    return false;
}
