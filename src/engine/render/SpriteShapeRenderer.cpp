/*
 * Samples a spline into an outline and draws it as a textured fill plus an edge strip.
 * LocalOutline is the common source: Fill triangulates it and cuts it into tiles in local units,
 * while WorldOutline transforms it for the edge and for WorldBounds. The shape's fields are public
 * and can change without notice, so both caches keep copies of their inputs and compare them on
 * each call. The object's pose is left out of the fill cache, so Submit moves the cached vertices
 * to world space every time. The codec at the end reads and writes control points as JSON.
 */
#include "engine/render/SpriteShapeRenderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextureCache.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(SpriteShapeRenderer);

namespace {

constexpr int kMaxSegmentsPerCurve = 64;
// Fill tiles visited per frame at most, so a huge shape with a tiny tile stays drawable.
constexpr int kMaxFillTiles = 4096;

// Cubic Bezier by its four weights, which add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8,
// and at t = 0 the result is p0 itself.
Vec2 Bezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

void SpriteShapeRenderer::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("controlPoints", controlPoints);
    archive.Field("closed", closed);
    archive.Field("segmentsPerCurve", segmentsPerCurve);
    archive.Field("fillTexture", fillTexture);
    archive.Field("fillTileSize", fillTileSize);
    archive.Field("edgeTexture", edgeTexture);
    archive.Field("edgeWidth", edgeWidth);
    archive.Field("edgeColor", edgeColor);
    archive.Field("edgeTileLength", edgeTileLength);
}

// Each segment adds its start point and inner samples but not its end, which the next segment
// adds, so joints are not doubled. Four points with curved segments and 8 samples give 4 * 8 = 32
// points when closed, and 3 * 8 + 1 = 25 when open.
std::vector<Vec2> SpriteShapeRenderer::LocalOutline() const {
    std::vector<Vec2> outline;
    std::size_t count = controlPoints.size();
    if (count < 2) {
        return outline;
    }
    // With 1 sample the inner loop adds nothing and a curve is drawn as a straight line.
    int samples = std::clamp(segmentsPerCurve, 1, kMaxSegmentsPerCurve);
    std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const SplinePoint& a = controlPoints[i];
        // The modulo matters for the extra segment of a closed shape, which runs from the last
        // point back to the first.
        const SplinePoint& b = controlPoints[(i + 1) % count];
        outline.push_back(a.position);
        // Just the two tangents facing this segment count; a.leftTangent shapes the segment before
        // it.
        bool straight = a.rightTangent.LengthSquared() == 0 && b.leftTangent.LengthSquared() == 0;
        if (straight) {
            continue;
        }
        Vec2 p1 = a.position + a.rightTangent;
        Vec2 p2 = b.position + b.leftTangent;
        for (int s = 1; s < samples; ++s) {
            outline.push_back(Bezier(a.position, p1, p2, b.position,
                                     static_cast<float>(s) / static_cast<float>(samples)));
        }
    }
    if (!closed) {
        outline.push_back(controlPoints.back().position);
    }
    return outline;
}

const SpriteShapeRenderer::FillCache& SpriteShapeRenderer::Fill() {
    uint32_t generation = TextureCache::Current().generation();
    // The texture generation is part of the key because TextureCache::Clear destroys textures and
    // raises it, which would leave textureId pointing at a texture that is gone.
    if (fill_.controlPoints == controlPoints && fill_.segmentsPerCurve == segmentsPerCurve &&
        fill_.closed == closed && fill_.texture == fillTexture.path &&
        fill_.tileSize == fillTileSize && fill_.textureGeneration == generation) {
        return fill_;
    }
    fill_.controlPoints = controlPoints;
    fill_.segmentsPerCurve = segmentsPerCurve;
    fill_.closed = closed;
    fill_.texture = fillTexture.path;
    fill_.tileSize = fillTileSize;
    fill_.textureGeneration = generation;
    fill_.vertices.clear();
    fill_.indices.clear();

    Sprite sprite = SpriteAtlas::Get(fillTexture.path);
    fill_.textureId = sprite.texture;
    // Both sides must be positive for the field to be used: {2, 0} falls back to the sprite's size
    // just like {0, 0}.
    Vec2 tile = fillTileSize.x > 0 && fillTileSize.y > 0 ? fillTileSize : sprite.size;
    std::vector<Vec2> local = LocalOutline();
    std::vector<uint32_t> triangles = render_geometry::Triangulate(local);
    // White is a filler here, since Submit overwrites each vertex colour. That keeps `color` out
    // of the cache key, so a tint change costs no rebuild.
    render_geometry::AddTiledTriangles(local, triangles, tile, sprite.uv, Color::White(),
                                       kMaxFillTiles, fill_.vertices, fill_.indices);
    return fill_;
}

std::vector<Vec2> SpriteShapeRenderer::WorldOutline() const {
    std::vector<Vec2> outline = LocalOutline();
    for (Vec2& p : outline) {
        p = gameObject().TransformPoint(p);
    }
    return outline;
}

std::optional<Rect> SpriteShapeRenderer::WorldBounds() const {
    uint32_t version = gameObject().transformVersion();
    if (bounds_.valid && bounds_.transformVersion == version && bounds_.closed == closed &&
        bounds_.segmentsPerCurve == segmentsPerCurve && bounds_.edgeWidth == edgeWidth &&
        bounds_.controlPoints == controlPoints) {
        return bounds_.bounds;
    }
    bounds_.controlPoints = controlPoints;
    bounds_.segmentsPerCurve = segmentsPerCurve;
    bounds_.closed = closed;
    bounds_.edgeWidth = edgeWidth;
    bounds_.transformVersion = version;
    bounds_.valid = true;
    std::vector<Vec2> outline = WorldOutline();
    std::optional<Rect> box = render_geometry::BoundsOf(outline);
    // The strip reaches half its width to either side of the outline, and further at mitred
    // corners, so the box grows by half the width times the miter limit. edgeWidth is applied to
    // the world outline in Submit, hence no object scale here.
    bounds_.bounds = box ? std::optional<Rect>(render_geometry::Inflate(
                               *box, edgeWidth * render_geometry::kMiterLimit * 0.5f))
                         : std::nullopt;
    return bounds_.bounds;
}

void SpriteShapeRenderer::Submit(DrawList& list) {
    std::vector<Vec2> local = LocalOutline();
    if (local.size() < 2) {
        return;
    }
    // Counts sampled points, not control points: two points joined by curves at 8 samples give 16
    // and can be filled, while two joined by straight lines give 2 and cannot.
    if (closed && local.size() >= 3 && !fillTexture.empty()) {
        const FillCache& fill = Fill();
        if (!fill.indices.empty()) {
            // Works on a copy, because transforming the cached vertices in place would apply the
            // pose again on every frame.
            std::vector<DrawVertex> vertices = fill.vertices;
            for (DrawVertex& vertex : vertices) {
                vertex.position = gameObject().TransformPoint(vertex.position);
                vertex.color = color;
            }
            list.AddTriangles(MakeItem(fill.textureId), vertices, fill.indices);
        }
    }
    if (edgeWidth > 0) {
        std::vector<Vec2> outline = WorldOutline();
        render_geometry::StripStyle style;
        float width = edgeWidth;
        style.widthAt = [width](float) { return width; };
        Color tint{edgeColor.r * color.r, edgeColor.g * color.g, edgeColor.b * color.b,
                   edgeColor.a * color.a};
        style.colorAt = [tint](float) { return tint; };
        style.loop = closed;
        TextureId edge;
        if (!edgeTexture.empty()) {
            edge = SpriteAtlas::Get(edgeTexture.path).texture;
            style.textureMode = render_geometry::StripTexture::Tile;
            // The strip follows the world outline, so the local tile length is scaled up to match:
            // length 1 at scale 2 repeats every 2 world units. The floor keeps a zero or negative
            // x scale from making the factor zero or negative.
            style.tileLength = edgeTileLength * std::max(gameObject().lossyScale().x, 1e-3f);
        }
        std::vector<DrawVertex> vertices;
        std::vector<uint32_t> indices;
        if (render_geometry::BuildStrip(outline, style, vertices, indices)) {
            DrawItem key = MakeItem(edge);
            list.AddTriangles(key, vertices, indices);
        }
    }
}

}  // namespace eng

void eng::FieldCodec<eng::SplinePoint>::Write(const SplinePoint& v, Json& out, Archive& a) {
    // One non-zero tangent is enough to write the object form with all three fields.
    if (v.leftTangent.LengthSquared() == 0 && v.rightTangent.LengthSquared() == 0) {
        FieldCodec<Vec2>::Write(v.position, out, a);
        return;
    }
    out = Json::object();
    FieldCodec<Vec2>::Write(v.position, out["position"], a);
    FieldCodec<Vec2>::Write(v.leftTangent, out["leftTangent"], a);
    FieldCodec<Vec2>::Write(v.rightTangent, out["rightTangent"], a);
}

// Fills a fresh point and assigns it last, so `v` is untouched on failure, and a missing tangent
// gets the default rather than the value `v` held before.
bool eng::FieldCodec<eng::SplinePoint>::Read(const Json& j, SplinePoint& v, Archive& a) {
    if (j.is_array()) {
        SplinePoint point;
        if (!FieldCodec<Vec2>::Read(j, point.position, a)) {
            return false;
        }
        v = point;
        return true;
    }
    if (!j.is_object() || !j.contains("position")) {
        return false;
    }
    SplinePoint point;
    if (!FieldCodec<Vec2>::Read(j["position"], point.position, a)) {
        return false;
    }
    if (j.contains("leftTangent") &&
        !FieldCodec<Vec2>::Read(j["leftTangent"], point.leftTangent, a)) {
        return false;
    }
    if (j.contains("rightTangent") &&
        !FieldCodec<Vec2>::Read(j["rightTangent"], point.rightTangent, a)) {
        return false;
    }
    v = point;
    return true;
}
