#pragma once

#include <optional>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace eng {
class SpriteShapeRenderer;
}

namespace tovarra {

// The look of a level's ground shapes: fill and outline follow the level's band of eight. The
// one object named "Ground" also tells the camera how far its first shape reaches.
class Ground : public eng::Component {
    TOVARRA_COMPONENT(Ground)
public:
    static constexpr const char* kBoundsOwnerName = "Ground";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    // Left, right, top and bottom of the first shape's points, offset by this object's local
    // position; nothing without a shape that has points.
    struct Extent {
        float left;
        float right;
        float top;
        float bottom;
    };
    std::optional<Extent> MeasureFirstShape() const;
    // Dresses every shape in and under this object in the look for `level`.
    void ApplyLook(int level);

    std::vector<eng::AssetPath> fillTextures;
    // The outline colour of each look, entry by entry with fillTextures.
    std::vector<eng::Color> lineMaterials;

private:
    std::vector<eng::SpriteShapeRenderer*> Shapes() const;
};

}  // namespace tovarra
