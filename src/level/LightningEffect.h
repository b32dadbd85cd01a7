#pragma once

#include "engine/Archive.h"
#include "engine/Handle.h"
#include "level/EffectAbstract.h"

namespace tovarra {

class LightningBolt;

// A continuous bolt between two points, redrawn every few frames so it crackles.
class LightningEffect : public EffectAbstract {
    TOVARRA_COMPONENT(LightningEffect)
public:
    // Seconds the effect was shown for; set on activation, read by nothing else.
    static constexpr float kShownSeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Update() override;
    bool ReceivesContacts() const override { return false; }

    // From `pos` to `end`, in world units.
    void Active(eng::Vec2 pos, eng::Vec2 end) override;
    void Active(eng::Vec2) override {}
    void Active(eng::Vec2 pos, eng::Color color) override;
    bool IsUsing() const override { return isUsing; }
    void Stop() { isStopped_ = true; }
    void Continue() { isStopped_ = false; }

    eng::Handle<LightningBolt> lightning;
    float timer = 5.0f;
    // Seconds between fresh bolts: 0.03 redraws about every other frame at 60 a second.
    float delay = 0.03f;
    float t = 0.0f;

private:
    bool isStopped_ = false;
};

}  // namespace tovarra
