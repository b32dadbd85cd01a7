#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class SkeletonAnimation;
}

namespace tovarra {

// A tuft of grass that sways once when it appears and again whenever a hero brushes it.
class Grass : public eng::Component {
    TOVARRA_COMPONENT(Grass)
public:
    static constexpr const char* kAnimationPrefix = "grass";
    static constexpr float kRustleVolume = 0.35f;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // "grass1" or "grass2", the sway this tuft plays.
    std::string AnimationName() const;

    eng::Handle<eng::SkeletonAnimation> anim;
    int index = 1;
    std::vector<std::string> sfx;

private:
    void Sway() const;
};

}  // namespace tovarra
