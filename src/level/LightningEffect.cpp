/*
 * Keeps a bolt crackling between two points by redrawing it at intervals. Active places the ends,
 * draws the first bolt and lifts any earlier stop. Update then redraws it while the effect is in
 * use, and a stop only pauses that redrawing.
 */
#include "level/LightningEffect.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/LightningBolt.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LightningEffect);

void LightningEffect::Reflect(eng::Archive& archive) {
    archive.Field("lightning", lightning);
    archive.Field("timer", timer);
    archive.Field("delay", delay);
    archive.Field("t", t);
}

void LightningEffect::Active(eng::Vec2 pos, eng::Vec2 end) {
    gameObject().SetActive(true);
    if (LightningBolt* bolt = lightning.Get()) {
        // Both ends must be set before Trigger, which reads them to place its points.
        bolt->endPosition = end;
        bolt->startPosition = pos;
        bolt->Trigger();
    }
    timer = kShownSeconds;
    isUsing = true;
    isStopped_ = false;
}

void LightningEffect::Active(eng::Vec2, eng::Color) {
    ReportUnsupported("position and colour");
}

void LightningEffect::Update() {
    if (!isUsing || isStopped_) {
        return;
    }
    // The redrawing frame adds no time: at 60 frames a second t reaches 0.017, then 0.033, and the
    // third update redraws.
    if (t > delay) {
        t = 0.0f;
        if (LightningBolt* bolt = lightning.Get()) {
            bolt->Trigger();
        }
    } else {
        t += time().frameDeltaTime;
    }
}

}  // namespace tovarra
