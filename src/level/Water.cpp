#include "level/Water.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Water);

void Water::Reflect(eng::Archive& archive) {
    archive.Field("type", type);
}

}  // namespace tovarra
