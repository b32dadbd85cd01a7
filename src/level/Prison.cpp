#include "level/Prison.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(Prison);

void Prison::Reflect(eng::Archive& archive) {
    archive.Field("requireKey", requireKey);
    archive.Field("skinID", skinID);
}

void Prison::OnKey(int index) {
    if (requireKey <= 0) {
        return;
    }
    if (index < 0 || index >= kKeySlots) {
        eng::Log::Error("Prison on '{}': key {} has no slot", gameObject().Path(), index);
        return;
    }
    --requireKey;
    temp[static_cast<std::size_t>(index)] = index;
    eng::Log::Info("Prison.OnKey {} ({} still needed)", index, requireKey);
}

}  // namespace tovarra
