#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Collider2D;
class SpriteShapeRenderer;
}  // namespace eng

namespace tovarra {

// Terrain drawn over a secret passage. It fades away while a hero is inside and comes back once
// the passage is empty; each fade starts from the alpha it finds, so turning back half-way
// is smooth.
class HiddenLayer : public eng::Component {
    TOVARRA_COMPONENT(HiddenLayer)
public:
    // Alpha per second: a whole fade takes a third of a second.
    static constexpr float kFadePerSecond = 3.0f;
    // The cover's look changes every this many levels and cycles through fillTextures.
    static constexpr int kLookBandLevels = 10;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnDisable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    bool isRevealing() const { return !inside_.empty(); }
    // The entry of fillTextures the cover wears on `level`.
    static std::size_t LookIndex(int level, std::size_t count);

    eng::Handle<eng::SpriteShapeRenderer> renderer;
    std::vector<eng::AssetPath> fillTextures;
    std::string revealSFX = "secret_reveal";

private:
    float Alpha() const;
    void SetAlpha(float alpha);
    void StartFade(eng::Routine routine);
    eng::Routine DoReveal();
    eng::Routine DoCover();

    // Hero colliders inside: with two heroes the passage stays open until the last one leaves.
    std::vector<eng::Handle<eng::Collider2D>> inside_;
    eng::RoutineHandle c;
};

}  // namespace tovarra
