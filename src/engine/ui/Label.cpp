/*
 * Lays out rich text in a rectangle and draws the resulting text runs and inline icons. LayoutFor
 * is the centre of it: it rebuilds the layout only when the string from LayoutKey differs from the
 * one stored with the last result. Paint calls it with the rectangle it is given, Layout and
 * resolvedFontSize with that of the RectTransform, and they share the single cached result. Glyphs
 * and icons are requested at paint time, because the pixel density comes from the painter.
 */
#include "engine/ui/Label.h"

#include <fmt/format.h>
#include <algorithm>

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"

namespace eng {
namespace {

constexpr float kLargestOutlineUnits = 16.0f;

float Sanitised(float value, float fallback, float low, float high) {
    // Clamping would not remove a NaN, so non-finite values take the fallback, infinities
    // included.
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(Label);

void Label::Reflect(Archive& archive) {
    Graphic::Reflect(archive);
    archive.Field("text", text);
    archive.Field("font", font);
    archive.Field("fontSize", fontSize);
    archive.Field("bold", bold);
    archive.Field("alignment", alignment);
    archive.Field("wrap", wrap);
    archive.Field("lineSpacing", lineSpacing);
    archive.Field("autoSize", autoSize);
    archive.Field("minFontSize", minFontSize);
    archive.Field("maxFontSize", maxFontSize);
    archive.Field("richText", richText);
    archive.Field("sprites", sprites);
    archive.Field("outlineColor", outlineColor);
    archive.Field("outlineWidth", outlineWidth);
}

std::string Label::PlainText() const {
    return richText ? RichText::PlainText(text) : text;
}

const AssetPath* Label::InlineSprite(int index) const {
    // The label's own list replaces the shared one as a whole. With a single sprite of its own,
    // index 1 yields null even if the shared list is longer.
    const std::vector<AssetPath>& list = sprites.empty() ? UIResources::InlineSprites() : sprites;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size() || list[index].empty()) {
        return nullptr;
    }
    return &list[index];
}

// A setting that affects the layout has to be part of this key, or a change to it leaves the old
// layout in place. The tint belongs here because the parsed runs carry it, while the outline is
// read directly when painting. The default font counts only for labels that name none. The
// separators keep text "ab" with font "c" distinct from "a" with "bc".
std::string Label::LayoutKey(const Rect& rect) const {
    Color tint = TintedColor();
    std::string defaultFont = font.empty() ? UIResources::DefaultFont().path : std::string{};
    return fmt::format("{}\x1f{}\x1f{}\x1f{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}",
                       text, font, defaultFont, fontSize, bold, static_cast<int>(alignment), wrap,
                       lineSpacing, autoSize, minFontSize, maxFontSize, richText, rect.x, rect.y,
                       rect.width, rect.height, tint.r, tint.g, tint.b, tint.a, sprites.size());
}

const TextLayoutResult& Label::Layout() {
    const auto* rectTransform = GetComponent<RectTransform>();
    Rect rect = rectTransform != nullptr ? rectTransform->rect() : Rect{};
    return LayoutFor(rect);
}

// The returned reference points at the label's cache, so a later call with a different key
// overwrites what it refers to.
const TextLayoutResult& Label::LayoutFor(const Rect& rect) {
    std::string key = LayoutKey(rect);
    if (key == layoutKey_) {
        return layout_;
    }
    layoutKey_ = std::move(key);
    float base =
        Sanitised(fontSize, kDefaultFontSize, RichText::kSmallestSize, RichText::kLargestSize);
    std::vector<RichRun> runs = RichText::Parse(text, base, TintedColor(), richText);
    TextLayoutOptions options;
    options.alignment = alignment;
    options.wrap = wrap;
    options.lineSpacing = lineSpacing;
    options.face = {font, 0, bold, false};
    TextEngine& engine = UIResources::Text();
    // Width over height of an inline icon, 2 for one of 20 by 10. An icon that is unknown or has
    // no height counts as square.
    auto aspect = [this](int index) {
        const AssetPath* path = InlineSprite(index);
        if (path == nullptr) {
            return 1.0f;
        }
        auto sprite = UIResources::Sprites().Find(path->path, 1.0f);
        return sprite && sprite->size.y > 0.0f ? sprite->size.x / sprite->size.y : 1.0f;
    };
    layout_ = autoSize ? TextLayout::ArrangeToFit(runs, rect, options, engine, aspect, base,
                                                  minFontSize, maxFontSize)
                       : TextLayout::Arrange(runs, rect, options, engine, aspect);
    return layout_;
}

float Label::resolvedFontSize() {
    float base =
        Sanitised(fontSize, kDefaultFontSize, RichText::kSmallestSize, RichText::kLargestSize);
    // With a base size of 40 and a scale of 0.5 this gives 20. Layout may rebuild the cache, so
    // this is not a plain getter.
    return base * Layout().sizeScale;
}

void Label::Paint(UIPainter& painter, const Rect& rect) {
    const TextLayoutResult& layout = LayoutFor(rect);
    for (const PlacedText& placed : layout.texts) {
        PaintText(painter, placed);
    }
    for (const PlacedSprite& placed : layout.sprites) {
        PaintSprite(painter, placed);
    }
}

void Label::PaintText(UIPainter& painter, const PlacedText& placed) {
    float pixelsPerUnit = painter.pixelsPerUnit();
    // Size 20 at 1.33 pixels per unit is 26.6, so the run is rasterised at 27 and scaled back by
    // 20/27. The minimum of 1 keeps tiny text from asking for size 0 and dividing by it below.
    int pixelSize = std::max(1, static_cast<int>(std::lround(placed.size * pixelsPerUnit)));
    // Glyphs come out at whole pixel sizes; this keeps the drawn run at its laid-out size.
    float unitsPerPixel = placed.size / static_cast<float>(pixelSize);
    TextFont face{font, 0, bold || placed.bold, placed.italic};
    TextEngine& engine = UIResources::Text();
    auto draw = [&](int outlinePixels, Color color) {
        auto raster = engine.Rasterize(face, placed.text, pixelSize, outlinePixels);
        if (!raster) {
            return;
        }
        float width = raster->pixels.x * unitsPerPixel;
        float height = raster->pixels.y * unitsPerPixel;
        // The raster is placed by its own offsets from the run's start and baseline, so outlined
        // and plain rasters of different sizes can share one position. Layout y points up, so the
        // ascent is added.
        float left = placed.x - raster->leftPixels * unitsPerPixel;
        float top = placed.baseline + raster->ascentPixels * unitsPerPixel;
        painter.DrawQuad(raster->texture, Rect{left, top - height, width, height},
                         Rect{0.0f, 0.0f, 1.0f, 1.0f}, color);
    };
    float outline = Sanitised(outlineWidth, 0.0f, 0.0f, kLargestOutlineUnits);
    // The outline is drawn first so that the text covers its inner part. A width that rounds to 0
    // pixels is raised to 1, and its alpha is multiplied by the text's so that both fade together.
    if (outline > 0.0f) {
        int outlinePixels = std::max(1, static_cast<int>(std::lround(outline * pixelsPerUnit)));
        draw(outlinePixels, outlineColor.WithAlpha(outlineColor.a * placed.color.a));
    }
    draw(0, placed.color);
}

void Label::PaintSprite(UIPainter& painter, const PlacedSprite& placed) {
    const AssetPath* path = InlineSprite(placed.index);
    if (path == nullptr) {
        return;
    }
    // Rasterised at the size the icon is drawn at: a label in the world has far more output
    // pixels per unit than the icon's own pixels, and the icon must not be made at that scale.
    auto own = UIResources::Sprites().Find(path->path, 1.0f);
    if (!own || own->size.x <= 0.0f || own->size.y <= 0.0f) {
        return;
    }
    // Taking the larger ratio keeps either axis from being rasterised below its drawn size. A 64
    // by 64 icon in a 32 by 32 box at 2 pixels per unit asks for a scale of 1.
    const float drawnScale =
        std::max(placed.box.width / own->size.x, placed.box.height / own->size.y) *
        painter.pixelsPerUnit();
    auto sprite = UIResources::Sprites().Find(path->path, drawnScale);
    if (!sprite) {
        return;
    }
    // Icons keep their own colours; only the text's transparency applies.
    painter.DrawQuad(sprite->texture, placed.box, sprite->uv,
                     Color::White().WithAlpha(placed.color.a));
}

}  // namespace eng
