#include "hero/HandTut.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {
namespace {
int gHideCount = 0;
}

TOVARRA_REGISTER_COMPONENT(HandTut);

void HandTut::Hide() {
    ++gHideCount;
    eng::Log::Info("HandTut.Hide");
    if (HandTut* hint = Instance()) {
        hint->gameObject().SetActive(false);
    }
}

int HandTut::hideCount() {
    return gHideCount;
}

}  // namespace tovarra
