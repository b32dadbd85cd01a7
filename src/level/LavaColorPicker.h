#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class MetaballRenderer;
}

namespace tovarra {

// Makes lava shimmer: every tenth of a second its fill takes another of `Colors`.
class LavaColorPicker : public eng::Component {
    TOVARRA_COMPONENT(LavaColorPicker)
public:
    static constexpr float kPickSeconds = 0.1f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;

    std::vector<eng::Color> Colors;
    eng::Handle<eng::MetaballRenderer> Spawner;

private:
    void Pick();
};

}  // namespace tovarra
