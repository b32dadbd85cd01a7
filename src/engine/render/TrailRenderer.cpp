/*
 * Lays down timestamped points as the object moves and turns them into a tapered, tinted strip for
 * the draw list. LateUpdate ages and extends the stored points, while Submit and WorldBounds both
 * start from Points, which adds the object's present position, so the drawn ribbon and its bounds
 * follow the same path. Enabling the component starts the trail afresh.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/SpriteAtlas.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("time", time);
    archive.Field("startWidth", startWidth);
    archive.Field("endWidth", endWidth);
    archive.Field("startColor", startColor);
    archive.Field("endColor", endColor);
    archive.Field("minVertexDistance", minVertexDistance);
    archive.Field("emitting", emitting);
    archive.Field("texture", texture);
}

void TrailRenderer::OnEnable() {
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::DropExpired(double now) {
    // Points are appended in time order, so the scan can stop at the first one still young enough.
    // At a `time` of 0.5, a point born at 2.0 goes once `now` reaches 2.5.
    while (!points_.empty() && now - points_.front().birthTime >= time) {
        points_.pop_front();
    }
}

void TrailRenderer::LateUpdate() {
    double now = Component::time().time;
    DropExpired(now);
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) {
        return;
    }
    Vec2 here = position();
    // The 1e-4 floor matters when minVertexDistance is zero or negative: without it a motionless
    // object would add a point every frame.
    if (points_.empty() ||
        Vec2::Distance(points_.back().position, here) >= std::max(minVertexDistance, 1e-4f)) {
        points_.push_back({here, now});
        if (points_.size() > kMaxPoints) {
            points_.pop_front();
        }
    }
}

std::vector<Vec2> TrailRenderer::Points() const {
    std::vector<Vec2> points;
    points.reserve(points_.size() + 1);
    if (emitting) {
        Vec2 here = position();
        // Skipped when the newest stored point is practically here, which would start the strip
        // with a zero-length segment.
        if (points_.empty() || Vec2::Distance(points_.back().position, here) > 1e-5f) {
            points.push_back(here);
        }
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        points.push_back(it->position);
    }
    return points;
}

std::optional<Rect> TrailRenderer::WorldBounds() const {
    std::vector<Vec2> points = Points();
    if (points.size() < 2) {
        return std::nullopt;
    }
    // The wider end sets the margin, scaled by the miter limit because sharp corners reach beyond
    // half the width.
    return render_geometry::Inflate(*render_geometry::BoundsOf(points),
                                    std::max(startWidth, endWidth) * render_geometry::kMiterLimit);
}

void TrailRenderer::Submit(DrawList& list) {
    std::vector<Vec2> points = Points();
    render_geometry::StripStyle style;
    style.widthAt = [this](float t) { return Lerp(startWidth, endWidth, t); };
    Color tint = color;
    style.colorAt = [this, tint](float t) {
        Color c = Color::Lerp(startColor, endColor, t);
        // Multiplying alpha as well keeps a fully transparent tail transparent under any finite
        // tint.
        return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    };
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    if (!render_geometry::BuildStrip(points, style, vertices, indices)) {
        return;
    }
    TextureId textureId = texture.empty() ? TextureId{} : SpriteAtlas::Get(texture.path).texture;
    list.AddTriangles(MakeItem(textureId), vertices, indices);
}

}  // namespace eng
