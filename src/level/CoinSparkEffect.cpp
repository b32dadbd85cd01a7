/*
 * Plays a particle burst at a point, with an animated label when the text handle resolves. The
 * position overloads meet in Begin, which marks the effect in use, restarts the particles and
 * starts one of two routines: DoPopUp animates the label and clears isUsing at its end, while
 * DoReleaseWhenParticlesEnd waits for the particles and calls Deactive. The overloads taking a
 * parent or a sprite skip Begin and start no routine.
 */
#include "level/CoinSparkEffect.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "level/EffectParticles.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinSparkEffect);

void CoinSparkEffect::Reflect(eng::Archive& archive) {
    archive.Field("ps", ps);
    archive.Field("otherPS", otherPS);
    archive.Field("text", text);
    archive.Field("c", c);
}

std::string CoinSparkEffect::AmountText(int amount) {
    return amount >= 0 ? fmt::format("+{}", amount) : std::to_string(amount);
}

void CoinSparkEffect::Active(eng::Vec2 pos) {
    Begin(pos, std::nullopt);
}

void CoinSparkEffect::Active(eng::Vec2 pos, int amount) {
    Begin(pos, AmountText(amount));
}

void CoinSparkEffect::Active(eng::Vec2 pos, const std::string& amount) {
    Begin(pos, amount);
}

void CoinSparkEffect::Begin(eng::Vec2 pos, std::optional<std::string> label) {
    isUsing = true;
    ShowAt(pos);
    EffectParticles::Restart(ps, otherPS);
    // A reused effect may still be running its last pop-up; left alive, it would write c and the
    // label's scale alongside the new one and clear isUsing early.
    StopAllRoutines();
    if (eng::Label* shown = text.Get()) {
        if (label) {
            shown->SetText(std::move(*label));
        }
        StartRoutine(DoPopUp());
    } else {
        StartRoutine(DoReleaseWhenParticlesEnd());
    }
}

void CoinSparkEffect::Active(eng::GameObject& parent) {
    gameObject().SetParent(&parent, false);
    gameObject().SetLocalPosition({0.0f, 0.0f});
    gameObject().SetActive(true);
    EffectParticles::Restart(ps, otherPS);
}

void CoinSparkEffect::Active(eng::SpriteRenderer& sr) {
    eng::Log::Info("{}", sr.gameObject().name);
    gameObject().SetActive(true);
    EffectParticles::EmitOver(sr, ps, otherPS);
    EffectParticles::Restart(ps, otherPS);
}

void CoinSparkEffect::ApplyLabel(eng::Label& label, eng::Vec2 scale) {
    label.color = c;
    label.gameObject().SetLocalScale(scale);
}

eng::Routine CoinSparkEffect::DoPopUp() {
    using eng::Vec2;
    auto step = [](Vec2 from, Vec2 to) { return Vec2::Lerp(from, to, kScaleShare); };
    eng::Label* label = text.Get();
    // The hue comes from the label and replaces whatever c was loaded with.
    c = label->color;
    c.a = 0.0f;
    Vec2 target{1.0f, 1.0f};
    Vec2 scale{0.0f, 0.0f};
    // Taken once at the start, so the climb depends on the number of bob frames: at 1/60 s a
    // frame, 45 frames rise about 0.375 units.
    const Vec2 rise{0.0f, time().frameDeltaTime * kRiseUnitsPerSecond};
    ApplyLabel(*label, scale);

    // Alpha closes a quarter of the remaining gap per frame and so nears 1 without landing on it;
    // the threshold ends the loop after 14 frames, at about 0.982.
    while (c.a < kOpaqueAlpha) {
        c.a = eng::Lerp(c.a, 1.0f, kFadeInShare);
        scale = step(scale, target);
        ApplyLabel(*label, scale);
        co_await eng::NextFrame{};
        // The label may be destroyed while the routine is suspended, so the handle is resolved
        // again after the wait, and the effect is marked free before leaving.
        if ((label = text.Get()) == nullptr) {
            isUsing = false;
            co_return;
        }
    }

    const float settled = scale.x;
    for (float angle = 0.0f; angle < eng::kPi; angle += kBobStepRadians) {
        scale = step(scale, target);
        float bob = settled + std::sin(angle) * kBobScale;
        target = {bob, bob};
        ApplyLabel(*label, scale);
        gameObject().Translate(rise);
        co_await eng::NextFrame{};
        if ((label = text.Get()) == nullptr) {
            isUsing = false;
            co_return;
        }
    }

    target = {kFadeOutScale, kFadeOutScale};
    while (c.a > kClearAlpha) {
        c.a = eng::Lerp(c.a, 0.0f, kFadeOutShare);
        scale = step(scale, target);
        ApplyLabel(*label, scale);
        co_await eng::NextFrame{};
        if ((label = text.Get()) == nullptr) {
            isUsing = false;
            co_return;
        }
    }
    // The fade keeps 80% of the alpha per frame and stops just under 0.02, so the last trace is
    // cleared by hand.
    c.a = 0.0f;
    ApplyLabel(*label, scale);
    isUsing = false;
}

// A plain sparkle has no label to end it; it is free again once its particles are gone.
eng::Routine CoinSparkEffect::DoReleaseWhenParticlesEnd() {
    co_await eng::WaitWhile{[this] { return EffectParticles::AnyPlaying(ps, otherPS); }};
    Deactive();
}

}  // namespace tovarra
