#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Archive.h"
#include "engine/render/DrawList.h"

namespace eng {

// Nine-slice borders in sprite units: left, bottom, right, top.
struct UIBorders {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
    bool operator==(const UIBorders&) const = default;
};

// A sprite as the UI draws it. Its size is in canvas units at native size (an SVG's declared
// size), uv is its part of the texture (v grows downwards) and border marks the parts of a
// sliced image that keep their size.
struct UISprite {
    TextureId texture;
    Vec2 size{};
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    UIBorders border{};
};

// Looks sprites up by asset path. The renderer provides one that also loads textures; without
// it the UI still knows sizes and borders, so layout works headless.
class UISpriteSource {
public:
    virtual ~UISpriteSource() = default;
    // pixelsPerUnit: screen pixels per canvas unit, for rasterising vector art sharply.
    virtual std::optional<UISprite> Find(std::string_view path, float pixelsPerUnit) = 0;
};

}  // namespace eng

template <>
struct eng::FieldCodec<eng::UIBorders> {
    static void Write(const UIBorders& v, Json& out, Archive&);
    // Four numbers (left, bottom, right, top) or one for all sides.
    static bool Read(const Json& j, UIBorders& v, Archive&);
};
