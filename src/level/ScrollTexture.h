#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class LineRenderer;
}

namespace tovarra {

// Keeps a line's texture flowing (a waterfall, a lava fall). Only one scroller runs at a time:
// the first to start holds `Instance`, and any other that starts meanwhile switches itself off.
class ScrollTexture : public eng::Component, public Singleton<ScrollTexture> {
    TOVARRA_COMPONENT(ScrollTexture)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // The line whose texture flows; it flows `speed` repeats per second along the line, the
    // way `down` points (a `down` with a positive y runs it backwards, up the line).
    eng::Handle<eng::LineRenderer> material;
    float speed = 1.0f;
    eng::Vec2 down{0.0f, -1.0f};
};

}  // namespace tovarra
