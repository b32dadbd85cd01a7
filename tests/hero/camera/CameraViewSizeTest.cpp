/*
 * Checks how large a view the rig chooses, first as a pure calculation and then on a running rig.
 * NormalSizeTest calls CameraShake::NormalSize with made-up areas and needs no world.
 * RigViewSizeTest sets an output size, builds the rig and reads the size its first frame gave the
 * camera. The remaining tests cover which cameras the rig picks up and which of them the first
 * frame and Restore resize.
 */
#include <gtest/gtest.h>

#include <string>

#include "CameraRigFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneIO.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "hero/CameraShake.h"

namespace tovarra::test {
namespace {

using Moment = CameraShake::SizingMoment;

// The sizing rule on its own, for game areas of any shape.
struct NormalSizeCase {
    const char* name;
    float sceneWidth;
    float width;
    float height;
    Moment moment;
    float expected;
};

// Plain parameter test without the rig fixture, since NormalSize is static and depends on its
// arguments alone.
class NormalSizeTest : public ::testing::TestWithParam<NormalSizeCase> {};

// An orthographic size is half the view's height, so fitting the width gives sceneWidth / width *
// 0.5 * height. For the phone that is 5 / 1080 * 0.5 * 1920 = 4.4444.
TEST_P(NormalSizeTest, FitsTheSceneWidthExceptOnNearSquareAreas) {
    const NormalSizeCase& c = GetParam();
    EXPECT_NEAR(CameraShake::NormalSize(c.sceneWidth, c.width, c.height, c.moment), c.expected,
                1e-3f);
}

// The 1536 by 2048 area has aspect 0.75 and would fit at 3.3333, but near-square areas get 6.31.
// Landscape, at 1.78, is past that range and fits its width again. The tiny scene would come out
// at 0.0889 and the negative one at -4.4444, so both are raised to the minimum. A zero width
// cannot be divided by and takes the default.
INSTANTIATE_TEST_SUITE_P(
    Areas, NormalSizeTest,
    ::testing::Values(
        NormalSizeCase{"Phone", 5.0f, 1080.0f, 1920.0f, Moment::SceneStart, 4.4444f},
        NormalSizeCase{"WiderScene", 8.0f, 1080.0f, 1920.0f, Moment::SceneStart, 7.1111f},
        NormalSizeCase{"TabletAtStart", 5.0f, 1536.0f, 2048.0f, Moment::SceneStart, 6.31f},
        NormalSizeCase{"TabletAtSetUp", 5.0f, 1536.0f, 2048.0f, Moment::LevelSetUp, 6.31f},
        // Aspect 0.684: only a level set-up treats it as near-square.
        NormalSizeCase{"NarrowTabletAtStart", 5.0f, 1400.0f, 2048.0f, Moment::SceneStart, 3.6571f},
        NormalSizeCase{"NarrowTabletAtSetUp", 5.0f, 1400.0f, 2048.0f, Moment::LevelSetUp, 6.31f},
        NormalSizeCase{"Landscape", 5.0f, 1920.0f, 1080.0f, Moment::SceneStart, 1.40625f},
        NormalSizeCase{"TinySceneKeepsTheMinimum", 0.1f, 1080.0f, 1920.0f, Moment::SceneStart,
                       CameraShake::kMinViewSize},
        NormalSizeCase{"NegativeSceneKeepsTheMinimum", -5.0f, 1080.0f, 1920.0f, Moment::LevelSetUp,
                       CameraShake::kMinViewSize},
        NormalSizeCase{"NoAreaFallsBack", 5.0f, 0.0f, 1920.0f, Moment::SceneStart,
                       CameraShake::kDefaultViewSize}),
    [](const auto& info) { return std::string(info.param.name); });

// The rig on real outputs: the game area is letterboxed to the reference shape, so every
// output shows the same `sceneWidth` units across.
struct OutputCase {
    const char* name;
    int outputWidth;
    int outputHeight;
};

class RigViewSizeTest : public CameraRigFixture,
                        public ::testing::WithParamInterface<OutputCase> {};

TEST_P(RigViewSizeTest, ShowsTheSceneWidthAcrossTheGameArea) {
    const OutputCase& c = GetParam();
    // The output has to be set before MakeRig, which runs the frame that sizes the camera.
    eng::Screen::SetOutputSize(c.outputWidth, c.outputHeight);
    MakeRig();
    const float areaWidth = eng::Screen::width();
    const float areaHeight = eng::Screen::height();
    EXPECT_NEAR(rig->ratio, areaWidth / areaHeight, 1e-5f);
    // Letterboxing 1536 by 2048 to the reference shape leaves an area 1152 wide, so the size is
    // again 4.4444 and the near-square rule does not apply.
    EXPECT_NEAR(MainCamera().orthographicSize, 5.0f / areaWidth * 0.5f * areaHeight, 1e-4f);
    EXPECT_NEAR(rig->defaultSize, MainCamera().orthographicSize, 1e-6f);
    EXPECT_NEAR(MainCamera().WorldViewRect().width, 5.0f, 0.01f);
    rig->Restore();
    EXPECT_NEAR(MainCamera().WorldViewRect().width, 5.0f, 0.01f) << "a level set-up agrees";
}

INSTANTIATE_TEST_SUITE_P(Outputs, RigViewSizeTest,
                         ::testing::Values(OutputCase{"Phone1080x1920", 1080, 1920},
                                           OutputCase{"Tablet1536x2048", 1536, 2048},
                                           OutputCase{"Landscape1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigFixture, ThePrefabsCameraIsTheMainCameraAndRestsAtItsPlace) {
    MakeRig();
    EXPECT_EQ(eng::Camera::main(), &MainCamera());
    EXPECT_EQ(rig->defaultPos, MainCamera().gameObject().localPosition());
    EXPECT_NEAR(MainCamera().orthographicSize, kReferenceSize, 1e-4f);
}

TEST_F(CameraRigFixture, StartSizesTheMainCameraAndRestoreSizesEveryCamera) {
    // MakeRig is not used here because it runs the first frame and insists on one camera, while
    // the second camera must be listed in `cams` before that frame.
    eng::GameObject* object = eng::SceneIO::InstantiatePrefab(*world, "MainCamera", nullptr);
    ASSERT_NE(object, nullptr);
    eng::GameObject& second = world->CreateObject("Second Camera", object);
    auto* secondCamera = second.AddComponent<eng::Camera>();
    // A size far from the reference one shows whether the rig has touched this camera.
    secondCamera->orthographicSize = 9.0f;
    rig = object->GetComponent<CameraShake>();
    rig->cams.emplace_back(&second);
    Steps(1);
    ASSERT_EQ(rig->cameras.size(), 2u);
    EXPECT_NEAR(MainCamera().orthographicSize, kReferenceSize, 1e-4f);
    EXPECT_FLOAT_EQ(secondCamera->orthographicSize, 9.0f);
    // The first frame left the second camera at 9, whereas Restore brings it to the normal size as
    // well.
    rig->Restore();
    EXPECT_NEAR(secondCamera->orthographicSize, kReferenceSize, 1e-4f);
    rig->SetActiveSecondCamera(false);
    EXPECT_FALSE(second.activeSelf());
    rig->SetActiveSecondCamera(true);
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(CameraRigFixture, WithoutListedCamerasTheRigUsesTheCamerasBelowIt) {
    eng::GameObject& object = world->CreateObject("Rig");
    // A rig added by hand has nothing in `cams`, so it has to search its children in its first
    // frame.
    auto* bare = object.AddComponent<CameraShake>();
    eng::GameObject& lens = world->CreateObject("Lens", &object);
    // The offset makes the resting place differ from a zero default, so the `defaultPos` check
    // below proves that it was read from the camera.
    lens.SetLocalPosition({0.0f, 0.5f});
    auto* camera = lens.AddComponent<eng::Camera>();
    Steps(1);
    ASSERT_EQ(bare->cameras.size(), 1u);
    EXPECT_EQ(bare->cameras.front().Get(), camera);
    EXPECT_EQ(bare->defaultPos, (eng::Vec2{0.0f, 0.5f}));
    EXPECT_NEAR(camera->orthographicSize, kReferenceSize, 1e-4f);
}

}  // namespace
}  // namespace tovarra::test
