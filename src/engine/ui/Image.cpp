/*
 * Turns an image's settings and sprite into triangles for the painter. Paint looks the sprite up
 * at the painter's pixel density, BuildGeometry chooses the area and the builder for the image
 * type, and ImageGeometry produces the shapes. BuildGeometry does no lookup itself, so the caller
 * decides which sprite, if any, it works with. The codec for border widths also lives here.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIResources.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(Image);

void FieldCodec<UIBorders>::Write(const UIBorders& v, Json& out, Archive&) {
    out = Json::array({v.left, v.bottom, v.right, v.top});
}

// Takes one number for all four sides or an array of exactly four, and raises negatives to 0: [4,
// -2, 4, 6] is read as 4, 0, 4, 6. On failure v keeps its old value.
bool FieldCodec<UIBorders>::Read(const Json& j, UIBorders& v, Archive&) {
    auto valid = [](const Json& n) { return n.is_number() && std::isfinite(n.get<float>()); };
    if (valid(j)) {
        float all = std::max(0.0f, j.get<float>());
        v = {all, all, all, all};
        return true;
    }
    if (!j.is_array() || j.size() != 4 || !std::all_of(j.begin(), j.end(), valid)) {
        return false;
    }
    v = {std::max(0.0f, j[0].get<float>()), std::max(0.0f, j[1].get<float>()),
         std::max(0.0f, j[2].get<float>()), std::max(0.0f, j[3].get<float>())};
    return true;
}

void Image::Reflect(Archive& archive) {
    Graphic::Reflect(archive);
    archive.Field("sprite", sprite);
    // "type" names the component itself in content files.
    archive.Field("imageType", type);
    archive.Field("fillMethod", fillMethod);
    archive.Field("fillOrigin", fillOrigin);
    archive.Field("fillAmount", fillAmount);
    archive.Field("fillClockwise", fillClockwise);
    archive.Field("fillCenter", fillCenter);
    archive.Field("preserveAspect", preserveAspect);
    archive.Field("sliceBorders", sliceBorders);
    archive.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void Image::SetFillAmount(float amount) {
    // The finite test comes before the clamp, so even positive infinity empties the image instead
    // of filling it.
    fillAmount = std::isfinite(amount) ? Clamp01(amount) : 0.0f;
}

// An empty result means either that no sprite is set or that the source does not know it; Paint
// tells the two apart by checking the path.
std::optional<UISprite> Image::ResolvedSprite(float pixelsPerUnit) const {
    if (sprite.empty()) {
        return std::nullopt;
    }
    return UIResources::Sprites().Find(sprite.path, pixelsPerUnit);
}

bool Image::SetNativeSize() {
    auto resolved = ResolvedSprite();
    auto* rectTransform = GetComponent<RectTransform>();
    if (!resolved || rectTransform == nullptr) {
        return false;
    }
    rectTransform->sizeDelta = resolved->size;
    return true;
}

void Image::BuildGeometry(UIGeometry& out, const Rect& rect,
                          const std::optional<UISprite>& resolved) const {
    Rect uv = resolved ? resolved->uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Vec2 spriteSize = resolved ? resolved->size : Vec2{};
    Rect area = rect;
    // Sliced images ignore preserveAspect and cover the whole rectangle.
    if (preserveAspect && resolved && type != ImageType::Sliced) {
        const auto* rectTransform = GetComponent<RectTransform>();
        Vec2 pivot = rectTransform != nullptr ? rectTransform->pivot : Vec2{0.5f, 0.5f};
        area = ImageGeometry::PreserveAspect(rect, spriteSize, pivot);
    }
    Color tinted = TintedColor();
    switch (type) {
        case ImageType::Sliced: {
            // The sprite's own borders apply only when the component's are all zero and a sprite
            // was resolved.
            UIBorders borders = sliceBorders.IsZero() && resolved ? resolved->border : sliceBorders;
            // Sliced divides the borders by this size to find the uv cuts and draws a plain quad
            // when it is zero. Using the rectangle's size lets sliceBorders work without a sprite.
            Vec2 size = spriteSize.x > 0.0f ? spriteSize : Vec2{rect.width, rect.height};
            float multiplier =
                std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0.0f
                    ? pixelsPerUnitMultiplier
                    : 1.0f;
            // The multiplier is inverted into a border scale: 2 passes 0.5, so a 20 unit border is
            // drawn 10 units wide. Zero, negative or non-finite multipliers count as 1.
            ImageGeometry::Sliced(out, area, uv, size, borders, 1.0f / multiplier, fillCenter,
                                  tinted);
            break;
        }
        case ImageType::Filled:
            ImageGeometry::Filled(out, area, uv,
                                  {fillMethod, fillOrigin, fillAmount, fillClockwise}, tinted);
            break;
        default:
            ImageGeometry::Simple(out, area, uv, tinted);
            break;
    }
}

void Image::Paint(UIPainter& painter, const Rect& rect) {
    std::optional<UISprite> resolved = ResolvedSprite(painter.pixelsPerUnit());
    if (!sprite.empty() && !resolved) {
        return;  // a missing sprite is logged once by the source; a white box would mislead
    }
    UIGeometry geometry;
    BuildGeometry(geometry, rect, resolved);
    painter.Draw(resolved ? resolved->texture : TextureId{}, geometry);
}

}  // namespace eng
