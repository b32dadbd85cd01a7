#include "services/AppTrackingListenner.h"

#include "engine/Log.h"

namespace tovarra {
namespace {
int gAskCount = 0;
}

void AppTrackingListenner::ShowPopUp() {
    ++gAskCount;
    eng::Log::Info("AppTrackingListenner.ShowPopUp (no prompt on this platform)");
}

int AppTrackingListenner::askCount() {
    return gAskCount;
}

}  // namespace tovarra
