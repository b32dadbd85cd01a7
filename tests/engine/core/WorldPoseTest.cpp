/*
 * Checks that the world poses a GameObject keeps stay correct when something above or on it
 * changes. Each case builds the chain Root, Middle, Leaf, reads the leaf once so that its pose is
 * kept, applies one change, and compares the leaf with a pose recomputed from local values alone.
 * A change that fails to refresh a kept pose shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace eng {
namespace {

// The world pose worked out afresh up the parent chain, the way it was before poses were kept.
Vec2 ChainPoint(const GameObject& object, Vec2 local) {
    // Scale, then turn, then move, and on to the parent. With Middle's scale (2, 0.5) the point
    // (0.3, 0.7) becomes (0.6, 0.35) before the turn by 33 degrees; another order would give
    // another point.
    Vec2 scaled{local.x * object.localScale().x, local.y * object.localScale().y};
    Vec2 inParent = scaled.Rotated(object.localRotation()) + object.localPosition();
    return object.parent() != nullptr ? ChainPoint(*object.parent(), inParent) : inParent;
}

float ChainRotation(const GameObject& object) {
    // Angles are simply added up the chain, without wrapping and without regard to scale.
    return object.parent() != nullptr ? ChainRotation(*object.parent()) + object.localRotation()
                                      : object.localRotation();
}

struct PoseCase {
    std::string name;
    std::function<void(GameObject& root, GameObject& middle, GameObject& leaf)> change;
};

class WorldPoseTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(WorldPoseTest, KeptPoseMatchesTheChainBitForBitAfterEveryChange) {
    World world;
    GameObject& root = world.CreateObject("Root");
    GameObject& middle = world.CreateObject("Middle", &root);
    GameObject& leaf = world.CreateObject("Leaf", &middle);
    root.SetLocalPosition({1.5f, -2.0f});
    middle.SetLocalRotation(33.0f);
    middle.SetLocalScale({2.0f, 0.5f});
    leaf.SetLocalPosition({0.3f, 0.7f});
    // Read once so every pose is kept before the change.
    (void)leaf.position();
    (void)leaf.rotation();

    GetParam().change(root, middle, leaf);

    // The leaf's position starts from its parent's space, so its own scale and rotation play no
    // part here. After LeafLeavesItsParent there is no parent and the local position is already
    // the world position.
    const Vec2 expected = leaf.parent() != nullptr
                              ? ChainPoint(*leaf.parent(), leaf.localPosition())
                              : leaf.localPosition();
    // Exact equality without a tolerance: the helpers must do the float arithmetic in the same
    // order as the engine, or the last digits may differ.
    EXPECT_EQ(leaf.position().x, expected.x);
    EXPECT_EQ(leaf.position().y, expected.y);
    EXPECT_EQ(leaf.rotation(), ChainRotation(leaf));
    // Unlike position(), this also applies the leaf's own scale and rotation.
    const Vec2 point = leaf.TransformPoint({0.25f, -1.0f});
    const Vec2 chained = ChainPoint(leaf, {0.25f, -1.0f});
    EXPECT_EQ(point.x, chained.x);
    EXPECT_EQ(point.y, chained.y);
    const Vec2 right = leaf.right();
    // Built from rotation only, so the negative scale in MiddleScales does not flip it.
    const Vec2 rightChained = Vec2{1, 0}.Rotated(ChainRotation(leaf));
    EXPECT_EQ(right.x, rightChained.x);
    EXPECT_EQ(right.y, rightChained.y);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPoseTest,
    ::testing::Values(PoseCase{"RootMoves",
                               [](GameObject& r, GameObject&, GameObject&) {
                                   r.SetLocalPosition({-4.0f, 9.0f});
                               }},
                      PoseCase{"RootTurns", [](GameObject& r, GameObject&,
                                               GameObject&) { r.SetLocalRotation(-71.0f); }},
                      PoseCase{"MiddleScales",
                               [](GameObject&, GameObject& m, GameObject&) {
                                   m.SetLocalScale({-1.0f, 3.0f});
                               }},
                      PoseCase{"LeafSetsWorldPose",
                               [](GameObject&, GameObject&, GameObject& l) {
                                   // Setting a world pose must store local values that lead back
                                   // to the pose the leaf reports; the test compares those two,
                                   // not the numbers given here.
                                   l.SetPosition({5.0f, 5.0f});
                                   l.SetRotation(12.0f);
                               }},
                      PoseCase{"LeafLeavesItsParent", [](GameObject&, GameObject&,
                                                         GameObject& l) { l.SetParent(nullptr); }},
                      PoseCase{"MiddleMovesUnderAnother",
                               [](GameObject& r, GameObject& m, GameObject&) {
                                   GameObject& other = r.world().CreateObject("Other");
                                   other.SetLocalRotation(90.0f);
                                   // The change happens one level above the leaf, so the refresh
                                   // has to reach down to children.
                                   m.SetParent(&other, false);
                               }}),
    [](const ::testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng
