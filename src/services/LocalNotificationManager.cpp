#include "services/LocalNotificationManager.h"

#include "engine/Log.h"

namespace tovarra {
namespace {
int gInitCount = 0;
bool gShowingAd = false;
}  // namespace

void LocalNotificationManager::Init() {
    ++gInitCount;
    eng::Log::Info("LocalNotificationManager.Init");
}

int LocalNotificationManager::initCount() {
    return gInitCount;
}

void LocalNotificationManager::SetShowingAd(bool showing) {
    gShowingAd = showing;
}

bool LocalNotificationManager::isShowingAd() {
    return gShowingAd;
}

}  // namespace tovarra
