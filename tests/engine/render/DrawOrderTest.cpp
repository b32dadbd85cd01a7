/*
 * Checks the order in which draw items are painted and the sorting layer names that feed it. Small
 * tables of entries are turned into a DrawList, sorted with SortForDrawing and read back as names,
 * back to front. Space is compared first, then layer, then order in layer, and submission order
 * settles ties. The layer names are static state, so the test that changes them also restores
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/DrawOrder.h"
#include "engine/render/SortingLayers.h"

namespace eng {
namespace {

struct Entry {
    const char* name;
    DrawSpace space;
    int layer;
    int order;
};

std::vector<std::string> Sorted(const std::vector<Entry>& entries) {
    DrawList list;
    const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Entry& entry : entries) {
        DrawItem key;
        key.space = entry.space;
        key.sortingLayer = entry.layer;
        key.orderInLayer = entry.order;
        list.AddQuad(key, corners, Color::White());
    }
    std::vector<const DrawItem*> sorted;
    SortForDrawing(list, sorted);
    std::vector<std::string> names;
    for (const DrawItem* item : sorted) {
        // Each entry adds one quad to a fresh list, so an item's sequence is also its index in
        // entries. Adding two items per entry would break this lookup.
        names.emplace_back(entries[item->sequence].name);
    }
    return names;
}

using Names = std::vector<std::string>;

TEST(DrawOrderTest, SortsBySpaceLayerOrderThenSubmission) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        Names expected;
    };
    const DrawSpace W = DrawSpace::World;
    const DrawSpace S = DrawSpace::Screen;
    const std::vector<Case> cases = {
        {"order in layer", {{"a", W, 1, 5}, {"b", W, 1, -8}, {"c", W, 1, 0}}, {"b", "c", "a"}},
        {"layer beats order", {{"front", W, 2, -100}, {"back", W, 0, 100}}, {"back", "front"}},
        {"ties keep submission",
         {{"first", W, 1, 0}, {"second", W, 1, 0}, {"third", W, 1, 0}},
         {"first", "second", "third"}},
        {"screen over world", {{"ui", S, 0, -5}, {"world", W, 4, 50}}, {"world", "ui"}},
        {"mixed",
         {{"ui2", S, 0, 1},
          {"bg", W, 0, 0},
          {"ui1", S, 0, 0},
          {"hero", W, 1, 1},
          {"door", W, 1, 0}},
         {"bg", "door", "hero", "ui1", "ui2"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(c.entries), c.expected) << c.what;
    }
}

TEST(DrawOrderTest, EmptyItemsAreLeftOut) {
    DrawList list;
    DrawItem key;
    // The item has neither vertices nor indices, so there is nothing to paint and the sorted list
    // must not contain it.
    list.AddTriangles(key, {}, {});
    std::vector<const DrawItem*> sorted;
    SortForDrawing(list, sorted);
    EXPECT_TRUE(sorted.empty());
}

TEST(SortingLayersTest, NamesMapToIndicesAndUnknownFallsBackToDefault) {
    SortingLayers::ResetToDefaults();
    EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
    EXPECT_LT(SortingLayers::IndexOf("Default"), SortingLayers::IndexOf("Foreground"));
    EXPECT_EQ(SortingLayers::IndexOf("No Such Layer"), SortingLayers::IndexOf("Default"));

    // Default is not among the new names but still takes index 0, which pushes Ground, second in
    // the list, to 2.
    SortingLayers::SetNames({"Sky", "Ground"});
    EXPECT_EQ(SortingLayers::IndexOf("Default"), 0) << "Default is always there";
    EXPECT_EQ(SortingLayers::IndexOf("Ground"), 2);
    // The EXPECT checks above do not end the test when they fail, so this reset is reached and
    // later tests see the default layers.
    SortingLayers::ResetToDefaults();
}

}  // namespace
}  // namespace eng
