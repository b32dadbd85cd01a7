/*
 * Puts the laser prefabs into a test world by building the same kind of node a level holds and
 * reading it through SceneIO. The other makers go through PlacePrefab and then adjust the result,
 * so prefab defaults apply unless a maker overrides them. Beams need time to warm up, so tests
 * place their objects first and then call WarmUp before looking at a path.
 */
#include "LaserTestSupport.h"

#include "engine/SceneIO.h"
#include "level/Crystal.h"
#include "level/CrystalBeam.h"
#include "level/CrystalReceiver.h"
#include "level/RotateMirror.h"

namespace tovarra::test {

eng::GameObject& LaserTest::PlacePrefab(const std::string& prefab, eng::Vec2 position,
                                        eng::Json overrides, eng::GameObject* parent,
                                        float degrees) {
    eng::Json node = {
        {"name", prefab},      {"prefab", prefab}, {"position", {position.x, position.y}},
        {"rotation", degrees}, {"active", true},   {"overrides", std::move(overrides)}};
    eng::GameObject* placed = eng::SceneIO::ReadTree(world, node, parent, "test level");
    EXPECT_NE(placed, nullptr) << prefab;
    return *placed;
}

Crystal& LaserTest::MakeCrystal(eng::Vec2 position, float degrees, eng::GameObject* parent) {
    eng::GameObject& object = PlacePrefab("Crystal", {0.0f, 0.0f}, eng::Json::object(), parent);
    auto* crystal = object.GetComponent<Crystal>();
    // The beam leaves from the emitter; put that exactly where the test asks.
    eng::GameObject* emitter = crystal->beam.beamForward.Get();
    // Taking off the emitter's local offset works because the crystal itself is left unrotated;
    // the heading goes on the emitter alone.
    object.SetPosition(position - emitter->localPosition());
    emitter->SetRotation(degrees);
    return *crystal;
}

CrystalReceiver& LaserTest::MakeReceiver(const std::string& name, eng::Vec2 position,
                                         ColorType channel, eng::GameObject* parent) {
    eng::GameObject& object =
        PlacePrefab("CrystalReceiver", position,
                    {{"CrystalReceiver.colorType",
                      eng::EnumNames<ColorType>::kNames[static_cast<int>(channel)]},
                     {"CrystalReceiver.snapToGround", false}},
                    parent);
    object.name = name;
    return *object.GetComponent<CrystalReceiver>();
}

RotateMirror& LaserTest::MakeMirror(eng::Vec2 position, float degrees) {
    eng::GameObject& object = PlacePrefab("RotateMirror", position);
    auto* mirror = object.GetComponent<RotateMirror>();
    // Turns the mirror through its own Rotate, which takes a share of the sweep, instead of
    // setting the transform.
    mirror->Rotate(degrees / RotateMirror::kSweepDegrees);
    return *mirror;
}

void LaserTest::WarmUp() {
    // The margin carries the run past the end of the dark time, so the beam has been traced when
    // this returns.
    Seconds(CrystalBeam::kDarkSeconds + 0.1f);
}

}  // namespace tovarra::test
