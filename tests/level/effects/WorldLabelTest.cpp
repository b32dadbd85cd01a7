/*
 * Checks how a label is drawn as part of the world: its size and position, its fading and the
 * bounds it reports. A simple text engine with predictable widths replaces the real one, so
 * expected sizes can be worked out by hand. Draw submits the renderer to a fresh draw list and
 * reduces the vertices to one box and an alpha range, which the tests compare with WorldBounds.
 * Ten text units make one world unit throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIResources.h"
#include "level/WorldLabel.h"

namespace tovarra {
namespace {

// Every character is half the size wide; glyph textures are exactly what was asked for.
class HalfWidthText : public eng::TextEngine {
public:
    float Measure(const eng::TextFont&, std::string_view utf8, float size) override {
        // Counts bytes, not characters, so the simple widths hold for ASCII text only.
        return static_cast<float>(utf8.size()) * 0.5f * size;
    }
    eng::FontLineMetrics Metrics(const eng::TextFont&, float size) override {
        return {0.8f * size, 0.2f * size, size};
    }
    std::optional<eng::RasterizedText> Rasterize(const eng::TextFont& face, std::string_view utf8,
                                                 int pixelSize, int outlinePixels) override {
        eng::RasterizedText raster;
        raster.texture = eng::TextureId{7};
        float size = static_cast<float>(pixelSize);
        raster.pixels = {Measure(face, utf8, size), size};
        raster.ascentPixels = 0.8f * size;
        // Remembers the last size asked for, so a test can tell whether a scale change led to a
        // different raster.
        lastPixelSize = pixelSize;
        return raster;
    }
    int lastPixelSize = 0;
};

struct Extent {
    eng::Rect box;
    // The range starts inverted, so the first vertex sets both ends. With nothing drawn it stays
    // at 1 and 0.
    float minAlpha = 1.0f;
    float maxAlpha = 0.0f;
    std::size_t items = 0;
};

class WorldLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto engine = std::make_unique<HalfWidthText>();
        // The raw pointer is taken before ownership moves to UIResources. It is good until
        // TearDown replaces the engine.
        text = engine.get();
        eng::UIResources::SetTextEngine(std::move(engine));
        object = &world.CreateObject("Number");
        label = object->AddComponent<eng::Label>();
        label->fontSize = 5.0f;
        label->wrap = false;
        renderer = object->AddComponent<WorldLabel>();
        renderer->size = {4.0f, 1.0f};
    }
    void TearDown() override { eng::UIResources::SetTextEngine(nullptr); }

    Extent Draw() {
        eng::DrawList list;
        renderer->Submit(list);
        Extent extent;
        extent.items = list.items().size();
        // Leaves before the starting limits below could end up in the box; with nothing drawn the
        // box keeps its default.
        if (list.vertices().empty()) {
            return extent;
        }
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const eng::DrawItem& item : list.items()) {
            // Checked in each draw, since the box is only meaningful if the positions are in world
            // units.
            EXPECT_EQ(item.space, eng::DrawSpace::World);
        }
        for (const eng::DrawVertex& vertex : list.vertices()) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            bottom = std::min(bottom, vertex.position.y);
            top = std::max(top, vertex.position.y);
            extent.minAlpha = std::min(extent.minAlpha, vertex.color.a);
            extent.maxAlpha = std::max(extent.maxAlpha, vertex.color.a);
        }
        extent.box = {left, bottom, right - left, top - bottom};
        return extent;
    }

    eng::World world;
    HalfWidthText* text = nullptr;
    eng::GameObject* object = nullptr;
    eng::Label* label = nullptr;
    WorldLabel* renderer = nullptr;
};

TEST_F(WorldLabelTest, TextSitsAroundTheObjectInWorldUnits) {
    label->text = "+100";
    object->SetPosition({2.0f, 1.0f});
    Extent drawn = Draw();
    ASSERT_GT(drawn.items, 0u);
    // Four characters of 2.5 text units are one world unit wide; a line is half a unit tall.
    EXPECT_NEAR(drawn.box.width, 1.0f, 1e-3f);
    EXPECT_NEAR(drawn.box.height, 0.5f, 1e-3f);
    EXPECT_NEAR(drawn.box.Center().x, 2.0f, 1e-3f);
    EXPECT_NEAR(drawn.box.Center().y, 1.0f, 0.05f);
    auto bounds = renderer->WorldBounds();
    ASSERT_TRUE(bounds.has_value());
    // Two opposite corners are enough to show that the bounds enclose the whole drawn box.
    EXPECT_TRUE(bounds->Contains({drawn.box.x, drawn.box.y}));
    EXPECT_TRUE(bounds->Contains({drawn.box.xMax(), drawn.box.yMax()}));
}

TEST_F(WorldLabelTest, ObjectScaleGrowsTheTextAndItsBounds) {
    label->text = "+5";
    Extent normal = Draw();
    // The optional is read without a check, which holds because the label has text, is visible and
    // has a scale above zero.
    float normalBounds = renderer->WorldBounds()->width;
    object->SetLocalScale({2.0f, 2.0f});
    Extent doubled = Draw();
    EXPECT_NEAR(doubled.box.width, normal.box.width * 2.0f, 1e-3f);
    EXPECT_NEAR(renderer->WorldBounds()->width, normalBounds * 2.0f, 1e-3f);
    // A scale of zero must give no draw items and no bounds at all, not a box of zero size.
    object->SetLocalScale({0.0f, 0.0f});
    EXPECT_EQ(Draw().items, 0u);
    EXPECT_FALSE(renderer->WorldBounds().has_value());
}

TEST_F(WorldLabelTest, LabelAlphaFadesColouredRunsToo) {
    // The colour tag names no alpha, so the run must take its transparency from the label. If the
    // tag replaced the whole colour, the text would be drawn at alpha 1 instead of 0.5.
    label->text = "<color=#FFFFFF>-1</color>";
    label->color = {1.0f, 0.8f, 0.2f, 0.5f};
    Extent drawn = Draw();
    ASSERT_GT(drawn.items, 0u);
    EXPECT_FLOAT_EQ(drawn.minAlpha, 0.5f);
    EXPECT_FLOAT_EQ(drawn.maxAlpha, 0.5f);
    // Guards against drawing that writes the faded colour back into the label.
    EXPECT_FLOAT_EQ(label->color.a, 0.5f) << "the label keeps its own colour";
    label->color.a = 0.0f;
    EXPECT_EQ(Draw().items, 0u);
    EXPECT_FALSE(renderer->WorldBounds().has_value());
}

TEST_F(WorldLabelTest, SizeTagsAreTextUnitsAndTextRastersInSteps) {
    label->text = "<size=10>AB";
    Extent drawn = Draw();
    EXPECT_NEAR(drawn.box.height, 1.0f, 1e-3f);
    // Taken at scale 1, as the size that the grown text must exceed.
    int atRest = text->lastPixelSize;
    object->SetLocalScale({1.2f, 1.2f});
    Draw();
    int grown = text->lastPixelSize;
    object->SetLocalScale({1.4f, 1.4f});
    Draw();
    // Scales 1.2 and 1.4 must share a raster size. The value also stays the same if the second
    // draw asks for no raster at all, which is equally fine here.
    EXPECT_EQ(text->lastPixelSize, grown) << "small changes of a pop-up reuse one raster";
    EXPECT_GT(grown, atRest);
}

TEST_F(WorldLabelTest, EmptyTextDrawsNothing) {
    label->text = "";
    EXPECT_EQ(Draw().items, 0u);
    // Empty text has no bounds either, the same result as for zero scale and zero alpha.
    EXPECT_FALSE(renderer->WorldBounds().has_value());
}

}  // namespace
}  // namespace tovarra
