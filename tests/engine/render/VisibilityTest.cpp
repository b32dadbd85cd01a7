/*
 * Checks which sprites count as seen by a camera and what their objects are told about it. The
 * fixture builds a world with a render system on a null device, one camera and one sprite object
 * carrying a probe component. A test changes positions or enabled states, steps the world so
 * visibility is worked out again, then reads the probe's notices and the renderer's flag. Notices
 * pile up until Take empties them, so a test that cares only about a later change takes the first
 * "visible" away beforehand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// Notes the visibility notices its object receives.
class VisibilityProbe : public Component {
    TOVARRA_COMPONENT(VisibilityProbe)
public:
    std::vector<std::string> notices;
    void OnBecameVisible() override { notices.push_back("visible"); }
    void OnBecameInvisible() override { notices.push_back("invisible"); }
};

class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Portrait reference output: a camera of size 5 sees 5.625 x 10 units.
        world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderDevice>()));
        GameObject& cameraObject = world.CreateObject("Camera");
        camera = cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
        target = &world.CreateObject("Target");
        renderer = target->AddComponent<SpriteRenderer>();
        renderer->SetSprite({"sprites/engine/solid_orange.svg"});  // one unit square
        probe = target->AddComponent<VisibilityProbe>();
    }
    // The screen size is static state shared by the whole test program, so it is put back for
    // whichever test runs next.
    void TearDown() override { Screen::ResetToReference(); }

    // Hands over the notices gathered since the previous call. A moved-from vector has unspecified
    // contents, so the explicit clear is what guarantees an empty start for the next round.
    std::vector<std::string> Take() {
        std::vector<std::string> taken = std::move(probe->notices);
        probe->notices.clear();
        return taken;
    }

    using Notices = std::vector<std::string>;
    World world;
    Camera* camera = nullptr;
    GameObject* target = nullptr;
    SpriteRenderer* renderer = nullptr;
    VisibilityProbe* probe = nullptr;
};

TEST_F(VisibilityTest, MovingOutOfAndBackIntoViewSendsOneNoticeEach) {
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"visible"});
    EXPECT_TRUE(renderer->isVisible());

    world.StepFrames(3);
    EXPECT_TRUE(Take().empty()) << "no repeats while nothing changes";

    // With a half width of 2.8125, a unit sprite at x = 20 is far outside. Two frames are stepped,
    // yet only one notice may arrive.
    target->SetPosition({20.0f, 0.0f});
    world.StepFrames(2);
    EXPECT_EQ(Take(), Notices{"invisible"});
    EXPECT_FALSE(renderer->isVisible());

    target->SetPosition({0.0f, 0.0f});
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"visible"});
}

TEST_F(VisibilityTest, EdgeOfTheViewCountsByBounds) {
    // Half width of the view is 5 * 1080 / 1920 = 2.8125; the sprite's half width is 0.5.
    struct Case {
        float x;
        bool visible;
    };
    // At 3.2 the sprite's near edge is at 2.7, inside 2.8125, though its centre is outside. At 3.4
    // the near edge is at 2.9, so nothing overlaps. The negative values check the left side.
    const Case cases[] = {{3.2f, true}, {3.4f, false}, {-3.2f, true}, {-3.4f, false}};
    for (const Case& c : cases) {
        target->SetPosition({c.x, 0.0f});
        world.StepFrames(1);
        EXPECT_EQ(renderer->isVisible(), c.visible) << "x = " << c.x;
    }
}

TEST_F(VisibilityTest, CameraMovingAwayHidesTheObject) {
    world.StepFrames(1);
    Take();
    camera->gameObject().SetPosition({0.0f, 30.0f});
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"invisible"});
}

TEST_F(VisibilityTest, AnyActiveCameraMakesItVisible) {
    target->SetPosition({40.0f, 0.0f});
    world.StepFrames(1);
    // An object that was never visible gets no "invisible" notice; only a change is reported.
    EXPECT_TRUE(Take().empty());

    GameObject& second = world.CreateObject("Second Camera");
    second.SetPosition({40.0f, 0.0f});
    second.AddComponent<Camera>();
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"visible"});

    // The target still stands at x = 40, out of the first camera's reach, so losing the second
    // camera leaves nobody who sees it.
    second.SetActive(false);
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"invisible"});
}

TEST_F(VisibilityTest, DisablingTheRendererHidesIt) {
    world.StepFrames(1);
    Take();
    renderer->SetEnabled(false);
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"invisible"});
    renderer->SetEnabled(true);
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"visible"});
}

TEST_F(VisibilityTest, DeactivatedObjectGetsNoNoticeButIsVisibleAgainOnReturn) {
    world.StepFrames(1);
    Take();
    target->SetActive(false);
    world.StepFrames(1);
    // Deactivation drops the flag without a notice, unlike disabling just the renderer, which does
    // send "invisible".
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(renderer->isVisible());
    target->SetActive(true);
    world.StepFrames(1);
    EXPECT_EQ(Take(), Notices{"visible"});
}

TEST_F(VisibilityTest, WithoutCamerasNothingIsVisible) {
    camera->SetEnabled(false);
    world.StepFrames(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(renderer->isVisible());
}

TEST_F(VisibilityTest, OnlyVisibleRenderersAreDrawn) {
    auto* system = world.GetSystem<RenderSystem>();
    ASSERT_NE(system, nullptr);
    world.StepFrames(1);
    // The target's sprite is the only thing to draw, so the list holds one item in view and none
    // once it has moved out.
    EXPECT_EQ(system->worldList().items().size(), 1u);
    target->SetPosition({20.0f, 0.0f});
    world.StepFrames(1);
    EXPECT_TRUE(system->worldList().items().empty());
}

}  // namespace
}  // namespace eng
