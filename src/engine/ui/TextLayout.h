#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/TextEngine.h"

namespace eng {

enum class TextAlignment {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

struct TextLayoutOptions {
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    TextFont face;
};

// A stretch of one style on one line; x and baseline are in the label's layout space.
struct PlacedText {
    std::string text;
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
    float size = 0.0f;
    Color color;
    bool bold = false;
    bool italic = false;
};

struct PlacedSprite {
    int index = -1;
    Rect box;
    Color color;
};

struct TextLayoutResult {
    std::vector<PlacedText> texts;
    std::vector<PlacedSprite> sprites;
    std::vector<float> lineWidths;
    Vec2 contentSize{};
    float sizeScale = 1.0f;  // what auto-size applied to every run's size
    // No line wider than the box, all lines within its height and no word split in two.
    bool fits = true;
};

// Breaks styled runs into lines inside a box and places them: words wrap at spaces (and
// between CJK characters), a word longer than a line is split, lines are aligned and spaced.
class TextLayout {
public:
    // Width of inline sprite N per unit of height.
    using SpriteAspect = std::function<float(int index)>;

    static constexpr float kSpriteHeightEm = 1.0f;
    static constexpr float kSpriteDropEm = 0.15f;  // how far a sprite sits below the baseline
    static constexpr int kAutoSizeSteps = 12;

    static TextLayoutResult Arrange(const std::vector<RichRun>& runs, const Rect& box,
                                    const TextLayoutOptions& options, TextEngine& engine,
                                    const SpriteAspect& aspect);
    // Scales every run so the base size becomes the largest in [minSize, maxSize] that fits
    // the box (minSize when nothing fits).
    static TextLayoutResult ArrangeToFit(const std::vector<RichRun>& runs, const Rect& box,
                                         const TextLayoutOptions& options, TextEngine& engine,
                                         const SpriteAspect& aspect, float baseSize, float minSize,
                                         float maxSize);
};

}  // namespace eng
