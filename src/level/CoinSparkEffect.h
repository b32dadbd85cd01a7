#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Label.h"
#include "level/EffectAbstract.h"

namespace tovarra {

// A sparkle, optionally with a number that pops up, bobs while it rises and fades out ("+100",
// "-1" with a heart). Without a label the effect is over when its particles are.
class CoinSparkEffect : public EffectAbstract {
    TOVARRA_COMPONENT(CoinSparkEffect)
public:
    static constexpr float kRiseUnitsPerSecond = 0.5f;
    static constexpr float kFadeInShare = 0.25f;
    static constexpr float kFadeOutShare = 0.2f;
    static constexpr float kScaleShare = 0.25f;
    static constexpr float kOpaqueAlpha = 0.98f;
    static constexpr float kClearAlpha = 0.02f;
    static constexpr float kBobStepRadians = 0.06981317f;  // 4 degrees a frame: 45 frames
    static constexpr float kBobScale = 0.1f;
    static constexpr float kFadeOutScale = 1.5f;

    eng::Handle<eng::ParticleSystem> ps;
    std::vector<eng::Handle<eng::ParticleSystem>> otherPS;
    eng::Handle<eng::Label> text;
    eng::Color c = eng::Color::White();

    void Reflect(eng::Archive& archive) override;

    using EffectAbstract::Active;
    void Active(eng::Vec2 pos) override;
    void Active(eng::Vec2 pos, int amount) override;
    void Active(eng::Vec2 pos, const std::string& amount) override;
    void Active(eng::GameObject& parent) override;
    void Active(eng::SpriteRenderer& sr) override;
    bool IsUsing() const override { return isUsing; }

    // "+N" for zero and up, the plain number below zero.
    static std::string AmountText(int amount);

private:
    void Begin(eng::Vec2 pos, std::optional<std::string> label);
    void ApplyLabel(eng::Label& label, eng::Vec2 scale);
    eng::Routine DoPopUp();
    eng::Routine DoReleaseWhenParticlesEnd();
};

}  // namespace tovarra
