/*
 * Builds a jagged line as a row of points between two ends and hands the same points to two line
 * renderers. Awake seeds the random stream that Trigger later draws from. Trigger reads the ends
 * as they stand at the call, so moving them changes nothing until it is called again.
 */
#include "level/LightningBolt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/render/LineRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LightningBolt);

void LightningBolt::Reflect(eng::Archive& archive) {
    archive.Field("line", line);
    archive.Field("glow", glow);
    archive.Field("startPosition", startPosition);
    archive.Field("endPosition", endPosition);
    archive.Field("segmentLength", segmentLength);
    archive.Field("jitter", jitter);
}

void LightningBolt::Awake() {
    // A stream of its own: how often a bolt is redrawn must not change the level's randomness.
    random_.Seed(
        static_cast<uint64_t>(world().looksRandom().Range(0, std::numeric_limits<int>::max())));
}

void LightningBolt::Trigger() {
    const eng::Vec2 span = endPosition - startPosition;
    const float length = span.Length();
    // The floor keeps a segmentLength of zero or less from spoiling the division below.
    const float piece = std::max(segmentLength, 0.01f);
    // A length of 1 in pieces of 0.3 gives 3.33, rounded up to 4 pieces and so 5 points.
    const int segments =
        std::clamp(static_cast<int>(std::ceil(length / piece)), kMinSegments, kMaxSegments);
    // The unit vector at right angles to the span. When both ends coincide it is zero, which
    // avoids dividing by zero and puts every point on the start.
    const eng::Vec2 across =
        length > 0.0f ? eng::Vec2{-span.y / length, span.x / length} : eng::Vec2{0.0f, 0.0f};
    std::vector<eng::Vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(segments);
        // The ends are pinned to the poles; the middle is free to wander.
        const float freedom = std::sin(along * std::numbers::pi_v<float>);
        // With 4 pieces and a jitter of 0.18 the five points stray by at most 0, 0.13, 0.18, 0.13
        // and 0.
        const float stray = random_.Range(-jitter, jitter) * freedom;
        points.push_back(startPosition + span * along + across * stray);
    }
    // The core takes the points by move further down, so the glow has to be served first.
    if (eng::LineRenderer* glowLine = glow.Get()) {
        glowLine->useWorldSpace = true;
        glowLine->SetPositions(points);
    }
    if (eng::LineRenderer* core = line.Get()) {
        core->useWorldSpace = true;
        core->SetPositions(std::move(points));
    }
}

}  // namespace tovarra
