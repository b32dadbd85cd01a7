#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/UISystem.h"

namespace eng::test {

// Every character advances half the size; lines are exactly the size tall, so expected
// positions can be worked out by hand.
class FixedWidthTextEngine : public TextEngine {
public:
    static constexpr float kAdvanceEm = 0.5f;
    static constexpr float kAscentEm = 0.8f;
    static constexpr float kDescentEm = 0.2f;

    float Measure(const TextFont&, std::string_view utf8, float size) override;
    FontLineMetrics Metrics(const TextFont&, float size) override {
        return {kAscentEm * size, kDescentEm * size, size};
    }
    std::optional<RasterizedText> Rasterize(const TextFont& face, std::string_view utf8,
                                            int pixelSize, int outlinePixels) override;
    int rasterized = 0;
};

// Sprites by path with sizes and borders set by the test.
class FakeSpriteSource : public UISpriteSource {
public:
    std::map<std::string, UISprite, std::less<>> sprites;
    std::optional<UISprite> Find(std::string_view path, float) override {
        auto it = sprites.find(path);
        if (it == sprites.end()) {
            return std::nullopt;
        }
        return it->second;
    }
};

// A world with a UI system, fake text and sprites, and builders for UI trees.
class UITest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    UISystem& ui() { return *world.GetSystem<UISystem>(); }
    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0, float match = 0.0f);
    // A fixed-size element centred on `center` (canvas units) of a full-canvas parent.
    GameObject& MakeBox(GameObject& parent, const std::string& name, Vec2 center, Vec2 size);
    GameObject& MakeButton(GameObject& parent, const std::string& name, Vec2 center, Vec2 size,
                           int* clicks = nullptr);
    Label& AddLabel(GameObject& parent, const std::string& name, const std::string& text);
    // Screen points of a canvas point on the reference screen, where a canvas unit is a pixel.
    static Vec2 OnScreen(Vec2 canvasPoint) { return canvasPoint; }
    void Press(Vec2 canvasPoint, int pointer = 0);
    void Release(Vec2 canvasPoint, int pointer = 0);
    void TapAt(Vec2 canvasPoint, int pointer = 0);
    void Frame() { world.Step(Time::kHeadlessFrameSeconds); }

    World world;
    FixedWidthTextEngine* text = nullptr;
    FakeSpriteSource* sprites = nullptr;
};

}  // namespace eng::test
