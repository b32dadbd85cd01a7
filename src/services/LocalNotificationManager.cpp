#include "services/LocalNotificationManager.h"

#include "engine/Log.h"

namespace tovarra {
namespace {
int gInitCount = 0;
}

void LocalNotificationManager::Init() {
    ++gInitCount;
    eng::Log::Info("LocalNotificationManager.Init");
}

int LocalNotificationManager::initCount() {
    return gInitCount;
}

}  // namespace tovarra
