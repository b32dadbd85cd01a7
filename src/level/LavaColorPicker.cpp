/*
 * Gives a lava fill a random colour from a list on a repeating timer, which Start sets up only if
 * there are colours and a renderer.
 */
#include "level/LavaColorPicker.h"

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/MetaballRenderer.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LavaColorPicker);

void LavaColorPicker::Reflect(eng::Archive& archive) {
    archive.Field("Colors", Colors);
    archive.Field("Spawner", Spawner);
}

void LavaColorPicker::Start() {
    if (Colors.empty() || !Spawner) {
        return;
    }
    InvokeRepeating([this] { Pick(); }, 0.0f, kPickSeconds);
}

void LavaColorPicker::Pick() {
    // Checked again on each tick, since the renderer may have gone since Start.
    if (eng::MetaballRenderer* fill = Spawner.Get(); fill != nullptr && !Colors.empty()) {
        fill->color = world().looksRandom().Pick(Colors);
    }
}

}  // namespace tovarra
