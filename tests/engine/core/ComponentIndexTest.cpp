/*
 * Checks the list of enabled components that a World keeps for each kind: it follows the order of
 * the object tree as objects are toggled, moved and reparented, and a destroyed component drops
 * out of it. SetUp builds the same small tree for each test, and ListedRenderers turns the handles
 * into object names, so an expectation reads as an order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

// The object names of the listed renderers, in list order.
std::vector<std::string> ListedRenderers(const World& world) {
    std::vector<std::string> names;
    for (const Handle<Component>& handle : world.Enabled(ComponentKind::Renderer)) {
        if (Component* component = handle.Get()) {
            names.push_back(component->name());
        }
    }
    return names;
}

class ComponentIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Group holds B, and C is a second root after it, so a walk with parents before children
        // meets the renderers as Group, B, C.
        GameObject& group = world.CreateObject("Group");
        a = group.AddComponent<SpriteRenderer>();
        b = world.CreateObject("B", &group).AddComponent<SpriteRenderer>();
        c = world.CreateObject("C").AddComponent<SpriteRenderer>();
        world.CreateObject("Camera").AddComponent<Camera>();
    }
    using Names = std::vector<std::string>;
    World world;
    SpriteRenderer* a = nullptr;
    SpriteRenderer* b = nullptr;
    SpriteRenderer* c = nullptr;
};

TEST_F(ComponentIndexTest, ListsInTreeOrderAndOnlyWhatIsEnabledOnActiveObjects) {
    EXPECT_EQ(ListedRenderers(world), (Names{"Group", "B", "C"}));
    EXPECT_EQ(world.Enabled(ComponentKind::Camera).size(), 1u) << "a camera is no renderer";

    b->SetEnabled(false);
    EXPECT_EQ(ListedRenderers(world), (Names{"Group", "C"}));
    b->SetEnabled(true);
    a->gameObject().SetActive(false);
    EXPECT_EQ(ListedRenderers(world), (Names{"C"})) << "a deactivated parent hides its children";
    a->gameObject().SetActive(true);

    // C moves ahead of Group among the roots, and B follows Group because a subtree moves as one
    // block.
    c->gameObject().SetSiblingIndex(0);
    EXPECT_EQ(ListedRenderers(world), (Names{"C", "Group", "B"}));
    // B now comes right after its new parent C, and so ahead of Group.
    b->gameObject().SetParent(&c->gameObject());
    EXPECT_EQ(ListedRenderers(world), (Names{"C", "B", "Group"}));
}

TEST_F(ComponentIndexTest, ADestroyLeavesTheListAtOnceAndItsHandleReadsEmpty) {
    // Entry 1 is B's renderer. The handle is copied out, so it can be tested after the list has
    // changed.
    Handle<Component> kept = world.Enabled(ComponentKind::Renderer)[1];
    // Only the component is destroyed here, and no frame runs before the list is read again.
    world.Destroy(*b);
    EXPECT_EQ(ListedRenderers(world), (Names{"Group", "C"}));
    world.Destroy(c->gameObject());
    world.StepFrames(1);
    EXPECT_EQ(ListedRenderers(world), (Names{"Group"}));
    EXPECT_FALSE(kept) << "the old entry never dangles";
}

}  // namespace
}  // namespace eng
