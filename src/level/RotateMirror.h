#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tovarra {

// A mirror on a pivot (its collider is tagged "Reflex"); a control bar turns it.
class RotateMirror : public eng::Component {
    TOVARRA_COMPONENT(RotateMirror)
public:
    // A full slide of the bar turns the mirror this far (degrees).
    static constexpr float kSweepDegrees = 180.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    // Turns the mirror to `delta` x 180 degrees about `axis`, in the world: 0 lies flat, 0.5
    // stands upright.
    void Rotate(float delta);

    eng::Handle<eng::GameObject> _transform;
    // In the plane only its z counts; its sign gives the way the mirror turns.
    std::vector<float> axis{0.0f, 0.0f, 1.0f};

private:
    float Turn() const;
};

}  // namespace tovarra
