#include "level/Water.h"

#include "engine/ComponentRegistry.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Water);

void Water::Reflect(eng::Archive& archive) {
    // "type" names the component in content files, so the field goes by another name there.
    archive.Field("waterType", type);
}

}  // namespace tovarra
