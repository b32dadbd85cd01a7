/*
 * Supplies pooled effects with shared hiding and placing steps, and logs an error for two Active
 * overloads unless a subclass overrides them.
 */
#include "level/EffectAbstract.h"

#include "engine/Log.h"

namespace tovarra {

void EffectAbstract::Active(eng::Vec2, eng::Color) {
    ReportUnsupported("position and colour");
}

void EffectAbstract::Active(eng::Vec2, eng::Vec2) {
    ReportUnsupported("position and direction");
}

void EffectAbstract::Deactive() {
    gameObject().SetActive(false);
    isUsing = false;
}

void EffectAbstract::ShowAt(eng::Vec2 pos) {
    // Moved before it is shown, so it does not appear at its previous spot.
    gameObject().SetPosition(pos);
    gameObject().SetActive(true);
}

void EffectAbstract::ReportUnsupported(const char* overload) const {
    eng::Log::Error("{} on '{}' cannot be shown with a {}", TypeName(), gameObject().Path(),
                    overload);
}

}  // namespace tovarra
