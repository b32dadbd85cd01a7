#pragma once

#include <deque>
#include <optional>

#include "engine/Archive.h"
#include "engine/render/RendererComponent.h"

namespace eng {

// A ribbon behind a moving object: points are dropped as the object moves and fade out after
// `time` seconds of scaled time. Width and colour run from the object (start) to the tail (end).
class TrailRenderer : public RendererComponent {
    TOVARRA_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;  // seconds a point lives
    float startWidth = 0.2f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float minVertexDistance = 0.1f;  // world units the object moves before a new point is added
    bool emitting = true;
    AssetPath texture;

    void Reflect(Archive& archive) override;
    void OnEnable() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;

    // Forgets every point, e.g. after a teleport.
    void Clear();
    // Dropped points plus the point that follows the object, newest first.
    std::vector<Vec2> Points() const;
    std::size_t pointCount() const { return points_.size(); }
    // Oldest points are dropped beyond this, whatever `time` says.
    static constexpr std::size_t kMaxPoints = 4096;

private:
    struct TrailPoint {
        Vec2 position;
        double birthTime;
    };
    void DropExpired(double now);

    std::deque<TrailPoint> points_;  // oldest at the front
};

}  // namespace eng
