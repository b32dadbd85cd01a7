#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// Text in its object's rectangle, with rich-text tags (see RichText), wrapping, alignment and
// optional auto-size. <sprite=N> shows entry N of `sprites`, or of the shared list when empty.
class Label : public Graphic {
    TOVARRA_COMPONENT(Label)
public:
    static constexpr float kDefaultFontSize = 36.0f;

    Label() { raycastTarget = false; }

    std::string text;
    std::string font;  // a font file; empty: the current language's font
    float fontSize = kDefaultFontSize;
    bool bold = false;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool autoSize = false;
    float minFontSize = 18.0f;
    float maxFontSize = 72.0f;
    bool richText = true;
    std::vector<AssetPath> sprites;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // canvas units; 0 draws no outline

    void Reflect(Archive& archive) override;
    void Paint(UIPainter& painter, const Rect& rect) override;

    void SetText(std::string value) { text = std::move(value); }
    // What a player reads: the text without tags.
    std::string PlainText() const;
    // The arrangement for the object's current rectangle (or a given one), kept until the
    // text, the rectangle or a setting changes.
    const TextLayoutResult& Layout();
    const TextLayoutResult& LayoutFor(const Rect& rect);
    // The base size after auto-size.
    float resolvedFontSize();
    const AssetPath* InlineSprite(int index) const;

private:
    std::string LayoutKey(const Rect& rect) const;
    void PaintText(UIPainter& painter, const PlacedText& placed);
    void PaintSprite(UIPainter& painter, const PlacedSprite& placed);

    std::string layoutKey_;
    TextLayoutResult layout_;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::TextAlignment, "TopLeft", "TopCenter", "TopRight", "MiddleLeft",
                   "MiddleCenter", "MiddleRight", "BottomLeft", "BottomCenter", "BottomRight");
