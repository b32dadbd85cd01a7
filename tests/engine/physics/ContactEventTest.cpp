/*
 * Runs small scenes through the physics step and checks which contact events reach which object,
 * in what order and on which step. A test places boxes, attaches a PhysicsContactLog to the
 * objects it listens to, advances the world with StepPhysics and reads the recorded entries. The
 * expected flow is one Enter, a Stay per further step and one Exit. Overlaps are found only while
 * stepping, but disabling a collider or deactivating an object sends the Exit immediately. Log
 * components must be attached before the steps they are meant to record.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/Layers.h"
#include "engine/Log.h"

namespace eng::test {
namespace {

class ContactEventTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCaptured(); }
    // The collision matrix is shared by the whole process, not owned by a World, so a test that
    // edits it would change the outcome of later tests without this reset.
    void TearDown() override { Layers::ResetToDefaults(); }

    // A body held still (no gravity) with its own log.
    Rigidbody2D& Floating(std::string name, Vec2 position, Vec2 size,
                          RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        Rigidbody2D& body = MakeBody(world, std::move(name), position, size, type);
        body.SetGravityScale(0.0f);
        body.gameObject().AddComponent<PhysicsContactLog>();
        return body;
    }
    // A zone has a collider but no Rigidbody2D, so events can only come from a body that meets it.
    GameObject& Zone(std::string name, Vec2 position, Vec2 size) {
        GameObject& zone = MakeBox(world, std::move(name), position, size);
        zone.GetComponent<Collider2D>()->SetIsTrigger(true);
        zone.AddComponent<PhysicsContactLog>();
        return zone;
    }
    // The object must already carry a PhysicsContactLog, as those from Floating and Zone do,
    // because the result is dereferenced without a check.
    static PhysicsContactLog& LogOf(GameObject& object) {
        return *object.GetComponent<PhysicsContactLog>();
    }

    World world;
};

TEST_F(ContactEventTest, LandingGivesEnterThenStaysThenExitWithNormalsAndImpulses) {
    GameObject& ground = MakeGround(world);
    auto& groundLog = *ground.AddComponent<PhysicsContactLog>();
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 2.0f}, {1.0f, 1.0f});
    auto& boxLog = *box.gameObject().AddComponent<PhysicsContactLog>();

    // The box falls about 1.5 m before touching, which takes roughly 0.55 s or 28 steps of 0.02 s.
    // That leaves about 30 of the 60 steps for the Stay count below.
    StepPhysics(world, 60);
    const auto* enter = boxLog.First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->other, "Ground");
    EXPECT_NEAR(enter->normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(enter->normal.y, 1.0f, 1e-4f) << "points from the ground towards the box";
    EXPECT_GT(enter->normalImpulse, 0.0f) << "the solver stopped the fall";
    EXPECT_LT(enter->relativeVelocity.y, -3.0f) << "the box was falling into the ground";
    EXPECT_EQ(enter->contactCount, 2) << "a box lying flat touches at two corners";
    EXPECT_EQ(boxLog.Lines().front(), "CollisionEnter Ground");
    EXPECT_EQ(boxLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(boxLog.Count("CollisionExit"), 0);
    EXPECT_GT(boxLog.Count("CollisionStay"), 20);
    // Starts at 1 because entry 0 is the Enter. Comparing neighbouring step numbers catches both a
    // skipped step and a doubled Stay.
    for (std::size_t i = 1; i < boxLog.entries.size(); ++i) {
        EXPECT_EQ(boxLog.entries[i].what, "CollisionStay");
        EXPECT_EQ(boxLog.entries[i].step, boxLog.entries[i - 1].step + 1) << "one per step";
    }

    const auto* groundEnter = groundLog.First("CollisionEnter");
    ASSERT_NE(groundEnter, nullptr);
    EXPECT_EQ(groundEnter->other, "Box");
    EXPECT_EQ(groundEnter->step, enter->step);
    EXPECT_NEAR(groundEnter->normal.y, -1.0f, 1e-4f) << "mirrored for the other side";
    // Relative velocity flips sign along with the normal: the box sees the ground at below -3, and
    // the ground sees the box at above 3.
    EXPECT_GT(groundEnter->relativeVelocity.y, 3.0f);

    box.gameObject().SetPosition({0.0f, 5.0f});
    // Moving the box does not report anything by itself. The Exit belongs to the step that finds
    // the shapes apart, which is the one after the current count.
    uint32_t teleportStep = world.physics().stepCount() + 1;
    StepPhysics(world, 1);
    ASSERT_EQ(boxLog.entries.back().what, "CollisionExit");
    EXPECT_EQ(boxLog.entries.back().step, teleportStep);
    EXPECT_EQ(boxLog.entries.back().contactCount, 0);
    EXPECT_EQ(groundLog.entries.back().what, "CollisionExit");
}

TEST_F(ContactEventTest, TriggerReportsEnterStaysExitToBothSides) {
    GameObject& zone = Zone("Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    Rigidbody2D& body = Floating("Ball", {-3.0f, 0.0f}, {0.5f, 0.5f});
    body.SetVelocity({5.0f, 0.0f});  // 0.1 m per step: crosses the zone in about 25 steps
    // The two overlap while the ball's centre is between -1.25 and 1.25 (half widths 1 and 0.25).
    // After 60 steps it is at x = 3, well clear, so the Exit has been sent.
    StepPhysics(world, 60);

    auto& bodyLog = LogOf(body.gameObject());
    auto& zoneLog = LogOf(zone);
    ASSERT_FALSE(bodyLog.entries.empty());
    EXPECT_EQ(bodyLog.entries.front().what, "TriggerEnter");
    EXPECT_EQ(bodyLog.entries.front().other, "Zone");
    EXPECT_EQ(bodyLog.entries.back().what, "TriggerExit");
    EXPECT_EQ(bodyLog.Count("TriggerEnter"), 1);
    EXPECT_EQ(bodyLog.Count("TriggerExit"), 1);
    EXPECT_GT(bodyLog.Count("TriggerStay"), 15);
    // Rebuilds the ball's log with the other name swapped, in the "event name" form that Lines()
    // returns. One comparison then covers order, kinds and number of events.
    std::vector<std::string> mirrored;
    for (const auto& entry : bodyLog.entries) {
        mirrored.push_back(entry.what + " Ball");
    }
    EXPECT_EQ(zoneLog.Lines(), mirrored) << "the zone hears the same, about the ball";
    EXPECT_NEAR(body.velocity().x, 5.0f, 1e-4f) << "triggers do not push";
}

TEST_F(ContactEventTest, EnablingAColliderOverABodyEntersAtTheNextStepAndDisablingExitsAtOnce) {
    GameObject& zone = Zone("Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    Collider2D& zoneCollider = *zone.GetComponent<Collider2D>();
    // Switched off before the ball exists, so the ball starts inside the zone without any contact
    // having begun.
    zoneCollider.SetEnabled(false);
    Rigidbody2D& body = Floating("Ball", {0.0f, 0.0f}, {0.5f, 0.5f});
    auto& log = LogOf(body.gameObject());
    StepPhysics(world, 3);
    EXPECT_TRUE(log.entries.empty()) << "a disabled collider touches nothing";

    zoneCollider.SetEnabled(true);
    EXPECT_TRUE(log.entries.empty()) << "not before the step";
    StepPhysics(world, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"TriggerEnter Zone"});

    zoneCollider.SetEnabled(false);
    EXPECT_EQ(log.entries.back().what, "TriggerExit") << "at once, without a step";
    EXPECT_EQ(LogOf(zone).entries.back().what, "TriggerExit")
        << "the zone's object is still active, so it hears it too";
    // Taken after the immediate Exit: if the later steps noticed the lost overlap again, a second
    // Exit would make the log grow.
    std::size_t seen = log.entries.size();
    StepPhysics(world, 3);
    EXPECT_EQ(log.entries.size(), seen);
    EXPECT_FALSE(body.IsTouching(zoneCollider));
}

TEST_F(ContactEventTest, DeactivatingAnObjectSendsExitToTheOtherSideAndThenSilence) {
    GameObject& ground = MakeGround(world);
    auto& groundLog = *ground.AddComponent<PhysicsContactLog>();
    // A centre at 0.5 with height 1 puts the box on the ground from the start, so five steps are
    // enough for the contact to begin.
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    auto& boxLog = *box.gameObject().AddComponent<PhysicsContactLog>();
    StepPhysics(world, 5);
    ASSERT_EQ(boxLog.Count("CollisionEnter"), 1);
    std::size_t boxSeen = boxLog.entries.size();

    box.gameObject().SetActive(false);
    EXPECT_EQ(groundLog.entries.back().what, "CollisionExit");
    EXPECT_EQ(groundLog.entries.back().other, "Box");
    EXPECT_EQ(boxLog.entries.size(), boxSeen) << "an inactive object hears nothing";

    std::size_t groundSeen = groundLog.entries.size();
    StepPhysics(world, 10);
    EXPECT_EQ(boxLog.entries.size(), boxSeen);
    EXPECT_EQ(groundLog.entries.size(), groundSeen);

    box.gameObject().SetActive(true);
    StepPhysics(world, 1);
    // Coming back counts as a new contact, so the ground gets a fresh Enter and not a continued
    // Stay.
    EXPECT_EQ(groundLog.entries.back().what, "CollisionEnter");
}

TEST_F(ContactEventTest, DestroyedObjectSendsExitAtTheEndOfTheFrame) {
    GameObject& ground = MakeGround(world);
    auto& groundLog = *ground.AddComponent<PhysicsContactLog>();
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    StepPhysics(world, 5);
    ASSERT_EQ(groundLog.Count("CollisionEnter"), 1);

    world.Destroy(box.gameObject());
    EXPECT_EQ(groundLog.Count("CollisionExit"), 0) << "destroy waits for the end of the frame";
    // One step through this helper also reaches the end of the frame, where the pending destroy is
    // carried out and the Exit goes out.
    StepPhysics(world, 1);
    EXPECT_EQ(groundLog.Count("CollisionExit"), 1);
    EXPECT_EQ(groundLog.entries.back().other, "Box") << "the box was still readable";
    std::size_t seen = groundLog.entries.size();
    StepPhysics(world, 5);
    EXPECT_EQ(groundLog.entries.size(), seen);
    EXPECT_EQ(world.physics().contactPairCount(), 0u);
}

TEST_F(ContactEventTest, CollisionMatrixDecidesWhetherLayersMeet) {
    struct Case {
        bool collides;
        bool restsOnGround;
    };
    // Both cases get their own World but share the layer matrix, hence the reset at the end of
    // each pass.
    for (Case c : {Case{true, true}, Case{false, false}}) {
        World scene;
        Layers::SetCollides(8, 9, c.collides);
        GameObject& ground = MakeGround(scene);
        ground.layer = 8;
        Rigidbody2D& box = MakeBody(scene, "Box", {0.0f, 2.0f}, {1.0f, 1.0f});
        box.gameObject().layer = 9;
        auto& log = *box.gameObject().AddComponent<PhysicsContactLog>();
        StepPhysics(scene, 60);
        // Without a collision the box falls about 7 m in 60 steps, from 2 to around -5, so the
        // sign of y is enough to tell the cases apart.
        EXPECT_EQ(box.position().y > 0.0f, c.restsOnGround) << "collides " << c.collides;
        EXPECT_EQ(log.Count("CollisionEnter"), c.collides ? 1 : 0);
        Layers::ResetToDefaults();
    }
}

TEST_F(ContactEventTest, ChangingALayerAtRunTimeTakesEffect) {
    Layers::SetCollides(0, 9, false);
    MakeGround(world);
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 0.5f}, {1.0f, 1.0f});
    StepPhysics(world, 10);
    ASSERT_GT(box.position().y, 0.4f);
    // The pair 0 and 9 was barred from the start, but the box was not on layer 9 until now. A
    // contact that already exists must therefore be dropped, not just new ones refused. In 30
    // steps of free fall the box drops about 1.8 m.
    box.gameObject().layer = 9;
    StepPhysics(world, 30);
    EXPECT_LT(box.position().y, 0.0f) << "no longer held by the ground";
}

// Neither pairing involves a dynamic body: first a moving kinematic trigger against a plain static
// collider, then against another kinematic body.
TEST_F(ContactEventTest, KinematicTriggerNoticesStaticAndKinematicColliders) {
    MakeBox(world, "Switch", {0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D& other = Floating("Other", {0.0f, 3.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    Rigidbody2D& platform =
        Floating("Platform", {-3.0f, 0.0f}, {1.0f, 1.0f}, RigidbodyType2D::Kinematic);
    platform.gameObject().GetComponent<Collider2D>()->SetIsTrigger(true);
    platform.SetVelocity({5.0f, 0.0f});
    StepPhysics(world, 60);
    auto& log = LogOf(platform.gameObject());
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    EXPECT_EQ(log.Count("TriggerExit"), 1);
    EXPECT_EQ(log.entries.front().other, "Switch");
    EXPECT_EQ(LogOf(other.gameObject()).entries.size(), 0u) << "never overlapped";

    // Now towards the other kinematic body, from below.
    log.entries.clear();
    platform.SetVelocity({0.0f, 0.0f});
    // At 1.2 the platform spans 0.7 to 1.7, clear of the switch's top at 0.5 and of the other
    // body's underside at 2.5. Rising 0.1 m per step, it starts to overlap after about 8 steps.
    platform.SetPosition({0.0f, 1.2f});
    platform.SetVelocity({0.0f, 5.0f});
    StepPhysics(world, 30);
    EXPECT_EQ(log.Count("TriggerEnter"), 1);
    EXPECT_EQ(log.entries.front().other, "Other");
    EXPECT_EQ(LogOf(other.gameObject()).Count("TriggerEnter"), 1);
}

// The wall lies inside the zone, so the shapes do overlap. Nothing is reported because neither
// object has a Rigidbody2D.
TEST_F(ContactEventTest, TriggersWithoutAnyBodyStaySilent) {
    GameObject& zone = Zone("Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    GameObject& wall = MakeBox(world, "Wall", {0.5f, 0.0f}, {1.0f, 1.0f});
    wall.AddComponent<PhysicsContactLog>();
    StepPhysics(world, 10);
    EXPECT_TRUE(LogOf(zone).entries.empty());
    EXPECT_TRUE(LogOf(wall).entries.empty());
}

TEST_F(ContactEventTest, ChildColliderReportsToItselfAndToItsBodysObject) {
    MakeGround(world);
    Rigidbody2D& body = MakeBody(world, "Cart", {0.0f, 3.0f}, {2.0f, 0.5f});
    auto& bodyLog = *body.gameObject().AddComponent<PhysicsContactLog>();
    // The foot's underside is at 2.25 and the cart's at 2.75, so the child collider lands first
    // and the body's first Enter must name it.
    GameObject& foot = MakeBox(world, "Foot", {0.0f, 2.5f}, {0.5f, 0.5f}, &body.gameObject());
    auto& footLog = *foot.AddComponent<PhysicsContactLog>();
    StepPhysics(world, 60);
    ASSERT_EQ(footLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(footLog.First("CollisionEnter")->ownCollider, foot.GetComponent<Collider2D>());
    // At least one, not exactly one, since the cart's own collider may touch the ground as well.
    ASSERT_GE(bodyLog.Count("CollisionEnter"), 1);
    EXPECT_EQ(bodyLog.First("CollisionEnter")->ownCollider, foot.GetComponent<Collider2D>())
        << "the body's object hears about its child's collider";
}

// Game code reacting to a contact by switching colliders off must not break delivery.
class DisableOnEnter : public Component {
    TOVARRA_COMPONENT(DisableOnEnter)
public:
    // Left null, the component only counts exits.
    Collider2D* target = nullptr;
    int exits = 0;
    void OnTriggerEnter2D(Collider2D&) override {
        if (target != nullptr) {
            // Runs while the Enter is still being handed out, so the contact ends in the middle of
            // its own delivery.
            target->SetEnabled(false);
        }
    }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

TEST_F(ContactEventTest, DisablingAColliderInsideACallbackIsSafe) {
    GameObject& zone = Zone("Zone", {0.0f, 0.0f}, {2.0f, 2.0f});
    Rigidbody2D& body = Floating("Ball", {0.0f, 0.0f}, {0.5f, 0.5f});
    auto* reaction = zone.AddComponent<DisableOnEnter>();
    reaction->target = zone.GetComponent<Collider2D>();
    StepPhysics(world, 3);
    // The ball must get a complete pair, Enter before Exit, even though the zone was switched off
    // during the Enter. The two spare steps would expose a repeated event.
    EXPECT_EQ(LogOf(body.gameObject()).Lines(),
              (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    EXPECT_EQ(reaction->exits, 1);
    EXPECT_EQ(world.physics().contactPairCount(), 0u);
}

TEST_F(ContactEventTest, DisabledReceiverComponentHearsNothing) {
    MakeGround(world);
    Rigidbody2D& box = MakeBody(world, "Box", {0.0f, 1.0f}, {1.0f, 1.0f});
    auto& log = *box.gameObject().AddComponent<PhysicsContactLog>();
    log.SetEnabled(false);
    // The box drops 0.5 m in about 16 steps, so the landing happens while the log is off.
    StepPhysics(world, 40);
    EXPECT_TRUE(log.entries.empty());
    log.SetEnabled(true);
    StepPhysics(world, 1);
    // The contact has been going on all along, so the missed Enter is not made up for and the
    // first thing heard is a Stay.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"CollisionStay Ground"});
    EXPECT_TRUE(box.IsTouching(*world.Find("Ground")->GetComponent<Collider2D>()));
    // The touch queries read the current contacts and do not depend on the log. The ground is on
    // layer 0, so a mask of layer 4 finds nothing.
    EXPECT_TRUE(box.IsTouchingLayers(LayerMask::Of(0)));
    EXPECT_FALSE(box.IsTouchingLayers(LayerMask::Of(4)));
}

}  // namespace
}  // namespace eng::test
