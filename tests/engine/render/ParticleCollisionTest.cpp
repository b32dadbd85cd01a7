/*
 * Shoots a stream of particles at a box and checks which objects hear of the hits and where the
 * particles end up. The fixture builds the stream and the box in one world; each test then changes
 * its conditions, steps 60 frames and reads a HitCounter's list or the positions of the live
 * particles. Reports must be asked for with SetCollisionReports before the frames are stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

namespace eng {
namespace {

// Counts the particle hits its object hears, and from which system.
class HitCounter : public Component {
    TOVARRA_COMPONENT(HitCounter)
public:
    // Keeps one entry per call, so the list's length can be held against the number of frames
    // stepped.
    void OnParticleCollision(GameObject& system) override { hits.push_back(&system); }
    std::vector<GameObject*> hits;
};

constexpr int kTargetLayer = 3;
constexpr int kOtherLayer = 4;

// A stream of particles flying right into a box two units away.
class ParticleCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& source = world.CreateObject("Stream");
        stream = source.AddComponent<ParticleSystem>();
        // At 6 units a second a particle covers the 2 units to the box in about a third of a
        // second. A lifetime of 2 s outlasts the 60 frames, so no particle is missing beyond the
        // box merely because of its age.
        stream->startLifetime = RandomRange::Of(2.0f);
        stream->startSpeed = RandomRange::Of(6.0f);
        stream->startSize = RandomRange::Of(0.2f);
        stream->direction = {1.0f, 0.0f};
        stream->spreadDegrees = 0.0f;
        stream->rateOverTime = 30.0f;
        stream->collidesWith = LayerMask::Of(kTargetLayer);
        GameObject& box = world.CreateObject("Target");
        box.layer = kTargetLayer;
        box.SetPosition({2.0f, 0.0f});
        box.AddComponent<BoxCollider2D>()->SetSize({0.5f, 2.0f});
        counter = box.AddComponent<HitCounter>();
    }

    World world{3};
    ParticleSystem* stream = nullptr;
    HitCounter* counter = nullptr;
};

TEST_F(ParticleCollisionTest, ASystemThatAsksReportsHitsOnceAFrameAndItsParticlesDieThere) {
    stream->SetCollisionReports(true);
    world.StepFrames(60);
    ASSERT_FALSE(counter->hits.empty()) << "the stream never reported the box";
    EXPECT_EQ(counter->hits.front(), &stream->gameObject());
    EXPECT_LE(counter->hits.size(), 60u) << "more than one report a frame";
    for (const ParticleSystem::Particle& particle : stream->particles()) {
        EXPECT_LT(particle.position.x, 2.0f) << "a particle flew on through the box";
    }
}

TEST_F(ParticleCollisionTest, ASystemThatDoesNotAskReportsNothing) {
    world.StepFrames(60);
    EXPECT_TRUE(counter->hits.empty());
    bool anyBeyond = false;
    for (const ParticleSystem::Particle& particle : stream->particles()) {
        // 2.5 lies past the far side of the box, which is 0.5 wide and placed at 2.
        anyBeyond = anyBeyond || particle.position.x > 2.5f;
    }
    EXPECT_TRUE(anyBeyond) << "particles stopped at the box without collision reports";
}

TEST_F(ParticleCollisionTest, OnlyTheAskedLayersAreTouched) {
    // The stream's mask holds only kTargetLayer, so this takes the box out of its reach without
    // moving it.
    counter->gameObject().layer = kOtherLayer;
    stream->SetCollisionReports(true);
    world.StepFrames(60);
    EXPECT_TRUE(counter->hits.empty());
}

TEST_F(ParticleCollisionTest, ABodysObjectHearsOfHitsOnItsChildColliders) {
    GameObject& body = world.CreateObject("Body");
    body.SetPosition({4.0f, 0.0f});
    body.AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    // The counter sits on the body and the collider on its child, so a hit counts only if it is
    // passed up to the object with the Rigidbody2D.
    auto* bodyCounter = body.AddComponent<HitCounter>();
    GameObject& limb = world.CreateObject("Limb");
    limb.SetParent(&body, false);
    limb.layer = kTargetLayer;
    limb.AddComponent<BoxCollider2D>()->SetSize({0.5f, 2.0f});
    // The fixture's box stands at 2, in front of the body at 4, and would stop the particles
    // first.
    counter->gameObject().SetActive(false);
    stream->SetCollisionReports(true);
    world.StepFrames(60);
    EXPECT_FALSE(bodyCounter->hits.empty());
}

}  // namespace
}  // namespace eng
