/*
 * Answers tracking questions without a prompt: ShowPopUp only counts and logs the request, while
 * isTest flips both answers, refusing tracking and making the version check true.
 */
#include "services/AppTrackingListenner.h"

#include "engine/Log.h"

namespace tovarra {
namespace {
int gAskCount = 0;
}

bool AppTrackingListenner::isTest = false;

void AppTrackingListenner::ShowPopUp() {
    ++gAskCount;
    eng::Log::Info("AppTrackingListenner.ShowPopUp (no prompt on this platform)");
}

void AppTrackingListenner::ShowAskPanel() {}

bool AppTrackingListenner::IsAllow() {
    return !isTest;
}

bool AppTrackingListenner::CheckVersionAbove145() {
    return isTest;
}

int AppTrackingListenner::askCount() {
    return gAskCount;
}

}  // namespace tovarra
