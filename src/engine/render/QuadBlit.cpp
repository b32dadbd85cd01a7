#include "engine/render/QuadBlit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

constexpr std::size_t kQuadIndexCount = 6;
constexpr std::size_t kTriangleCorners = 3;

// The four corners of two triangles that share one edge, and the corner each has alone.
struct QuadCorners {
    std::array<uint32_t, 4> all{};
    uint32_t onlyInFirst = 0;
    uint32_t onlyInSecond = 0;
};

bool Contains(std::span<const uint32_t> triangle, uint32_t index) {
    return std::find(triangle.begin(), triangle.end(), index) != triangle.end();
}

bool HasRepeats(std::span<const uint32_t> triangle) {
    return triangle[0] == triangle[1] || triangle[1] == triangle[2] || triangle[0] == triangle[2];
}

std::optional<QuadCorners> FindCorners(std::span<const uint32_t> indices) {
    auto first = indices.first(kTriangleCorners);
    auto second = indices.last(kTriangleCorners);
    if (HasRepeats(first) || HasRepeats(second)) {
        return std::nullopt;
    }
    QuadCorners corners;
    int onlyInSecondCount = 0;
    for (uint32_t index : second) {
        if (!Contains(first, index)) {
            corners.onlyInSecond = index;
            ++onlyInSecondCount;
        }
    }
    if (onlyInSecondCount != 1) {
        return std::nullopt;
    }
    for (uint32_t index : first) {
        if (!Contains(second, index)) {
            corners.onlyInFirst = index;
        }
    }
    corners.all = {first[0], first[1], first[2], corners.onlyInSecond};
    return corners;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct Range {
    float low = 0;
    float high = 0;
};

struct Bounds {
    Range x;
    Range y;
};

// Texture coordinates at the two ends of one side, each set by the first corner found there.
struct EdgeCoordinates {
    std::optional<float> atLow;
    std::optional<float> atHigh;

    // False when a corner disagrees with one already seen at the same end.
    bool Take(bool high, float coordinate) {
        std::optional<float>& slot = high ? atHigh : atLow;
        if (slot && *slot != coordinate) {
            return false;
        }
        slot = coordinate;
        return true;
    }
};

// SDL's rasteriser truncates vertex positions to whole pixels; so does the blit rectangle.
int TruncatedPixel(float coordinate) {
    return static_cast<int>(coordinate);
}

// SDL's fill truncates texture coordinates to texels; so does the copy.
int TexelAt(float coordinate, int textureSize) {
    return static_cast<int>(coordinate * static_cast<float>(textureSize));
}

// The texels the fill spreads over one side: it maps the span's first texel to one edge and
// the texel before its end to the other, so the last one is never drawn unless it is alone.
// False for an empty span; a side whose coordinates run backwards is `mirrored`.
bool SampledSpan(float atLow, float atHigh, int textureSize, int& start, int& length,
                 bool& mirrored) {
    mirrored = atLow > atHigh;
    int from = TexelAt(std::min(atLow, atHigh), textureSize);
    int to = TexelAt(std::max(atLow, atHigh), textureSize);
    if (to <= from) {
        return false;
    }
    start = from;
    length = std::max(to - from - 1, 1);
    return true;
}

// The rectangle the corners span, when they share one colour and lie within reach.
std::optional<Bounds> UniformBounds(std::span<const SDL_Vertex> vertices,
                                    const QuadCorners& corners) {
    const SDL_Vertex& anchor = vertices[corners.all[0]];
    Bounds bounds{{anchor.position.x, anchor.position.x}, {anchor.position.y, anchor.position.y}};
    for (uint32_t index : corners.all) {
        const SDL_Vertex& vertex = vertices[index];
        if (!SameColor(vertex.color, anchor.color)) {
            return std::nullopt;
        }
        Range& x = bounds.x;
        Range& y = bounds.y;
        x = {std::min(x.low, vertex.position.x), std::max(x.high, vertex.position.x)};
        y = {std::min(y.low, vertex.position.y), std::max(y.high, vertex.position.y)};
    }
    const Range& x = bounds.x;
    const Range& y = bounds.y;
    float reach =
        std::max({std::fabs(x.low), std::fabs(x.high), std::fabs(y.low), std::fabs(y.high)});
    if (!(x.low < x.high && y.low < y.high) || !(reach <= kMaxQuadBlitCoordinatePixels)) {
        return std::nullopt;
    }
    return bounds;
}

// Whether every corner sits on its own rectangle corner with u following x alone and v
// following y alone; fills in the texture coordinates at the rectangle's sides.
bool MapsStraight(std::span<const SDL_Vertex> vertices, const QuadCorners& corners,
                  const Bounds& bounds, EdgeCoordinates& u, EdgeCoordinates& v) {
    constexpr unsigned kAllFourCorners = 0b1111u;
    unsigned cornersSeen = 0;
    for (uint32_t index : corners.all) {
        const SDL_Vertex& vertex = vertices[index];
        bool right = vertex.position.x == bounds.x.high;
        bool bottom = vertex.position.y == bounds.y.high;
        if ((!right && vertex.position.x != bounds.x.low) ||
            (!bottom && vertex.position.y != bounds.y.low)) {
            return false;
        }
        cornersSeen |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
        if (!u.Take(right, vertex.tex_coord.x) || !v.Take(bottom, vertex.tex_coord.y)) {
            return false;
        }
    }
    return cornersSeen == kAllFourCorners;
}

// Whether the triangles tile the rectangle along a diagonal SDL leaves to its triangle fill.
bool SplitForTheFill(std::span<const SDL_Vertex> vertices, const QuadCorners& corners,
                     const Bounds& bounds) {
    // The corners each triangle has alone must be opposite, or the triangles fold over the
    // shared edge instead of tiling the rectangle.
    const SDL_FPoint& lonelyFirst = vertices[corners.onlyInFirst].position;
    const SDL_FPoint& lonelySecond = vertices[corners.onlyInSecond].position;
    if (lonelyFirst.x == lonelySecond.x || lonelyFirst.y == lonelySecond.y) {
        return false;
    }
    // SDL's software renderer copies a pair whose shared edge runs from the top-left to the
    // bottom-right corner itself, filtered as the texture says; left to it, such quads (sprites
    // mirrored on one axis) keep their look.
    bool lonelyAtTopRight = lonelyFirst.x == bounds.x.high && lonelyFirst.y == bounds.y.low;
    bool lonelyAtBottomLeft = lonelyFirst.x == bounds.x.low && lonelyFirst.y == bounds.y.high;
    return !lonelyAtTopRight && !lonelyAtBottomLeft;
}

std::optional<QuadBlit> MakeBlit(const Bounds& bounds, const EdgeCoordinates& u,
                                 const EdgeCoordinates& v, SDL_Color color, int textureWidth,
                                 int textureHeight) {
    QuadBlit blit;
    blit.color = color;
    int left = TruncatedPixel(bounds.x.low);
    int top = TruncatedPixel(bounds.y.low);
    blit.destination = {left, top, TruncatedPixel(bounds.x.high) - left,
                        TruncatedPixel(bounds.y.high) - top};
    if (blit.destination.w <= 0 || blit.destination.h <= 0) {
        return std::nullopt;
    }
    if (textureWidth <= 0 || textureHeight <= 0) {
        return blit;
    }
    bool mirroredX = false;
    bool mirroredY = false;
    if (!SampledSpan(*u.atLow, *u.atHigh, textureWidth, blit.source.x, blit.source.w, mirroredX) ||
        !SampledSpan(*v.atLow, *v.atHigh, textureHeight, blit.source.y, blit.source.h, mirroredY)) {
        return std::nullopt;
    }
    blit.flip = static_cast<SDL_RendererFlip>((mirroredX ? SDL_FLIP_HORIZONTAL : 0) |
                                              (mirroredY ? SDL_FLIP_VERTICAL : 0));
    return blit;
}

// Whether every corner sits on its own corner of `bounds`.
bool CoversRectangle(std::span<const SDL_Vertex> vertices, const QuadCorners& corners,
                     const Bounds& bounds) {
    constexpr unsigned kAllFourCorners = 0b1111u;
    unsigned cornersSeen = 0;
    for (uint32_t index : corners.all) {
        const SDL_FPoint& p = vertices[index].position;
        bool right = p.x == bounds.x.high;
        bool bottom = p.y == bounds.y.high;
        if ((!right && p.x != bounds.x.low) || (!bottom && p.y != bounds.y.low)) {
            return false;
        }
        cornersSeen |= 1u << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    return cornersSeen == kAllFourCorners;
}

std::optional<QuadCorners> CornersOf(std::span<const SDL_Vertex> vertices,
                                     std::span<const uint32_t> indices) {
    if (indices.size() != kQuadIndexCount) {
        return std::nullopt;
    }
    std::optional<QuadCorners> corners = FindCorners(indices);
    if (!corners || std::any_of(corners->all.begin(), corners->all.end(),
                                [&](uint32_t index) { return index >= vertices.size(); })) {
        return std::nullopt;
    }
    return corners;
}

}  // namespace

bool SdlWouldMiscopy(std::span<const SDL_Vertex> vertices, std::span<const uint32_t> indices) {
    std::optional<QuadCorners> corners = CornersOf(vertices, indices);
    if (!corners) {
        return false;
    }
    std::optional<Bounds> bounds = UniformBounds(vertices, *corners);
    if (!bounds || !CoversRectangle(vertices, *corners, *bounds) ||
        SplitForTheFill(vertices, *corners, *bounds)) {
        return false;
    }
    const SDL_FPoint& lonelyFirst = vertices[corners->onlyInFirst].position;
    const SDL_FPoint& lonelySecond = vertices[corners->onlyInSecond].position;
    if (lonelyFirst.x == lonelySecond.x || lonelyFirst.y == lonelySecond.y) {
        return false;  // folded, not a rectangle SDL would take for a copy
    }
    EdgeCoordinates u;
    EdgeCoordinates v;
    return !MapsStraight(vertices, *corners, *bounds, u, v);
}

std::optional<QuadBlit> FindQuadBlit(std::span<const SDL_Vertex> vertices,
                                     std::span<const uint32_t> indices, int textureWidth,
                                     int textureHeight) {
    std::optional<QuadCorners> corners = CornersOf(vertices, indices);
    if (!corners) {
        return std::nullopt;
    }
    std::optional<Bounds> bounds = UniformBounds(vertices, *corners);
    EdgeCoordinates u;
    EdgeCoordinates v;
    if (!bounds || !MapsStraight(vertices, *corners, *bounds, u, v) ||
        !SplitForTheFill(vertices, *corners, *bounds)) {
        return std::nullopt;
    }
    return MakeBlit(*bounds, u, v, vertices[corners->all[0]].color, textureWidth, textureHeight);
}

}  // namespace eng
