/*
 * Looks up its Wire at start, replacing any handle that was set through Reflect before.
 */
#include "level/WireTrigger.h"

#include "engine/ComponentRegistry.h"
#include "level/Wire.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(WireTrigger);

void WireTrigger::Reflect(eng::Archive& archive) {
    archive.Field("wire", wire);
}

void WireTrigger::Start() {
    wire = GetComponentInParent<Wire>();
}

}  // namespace tovarra
