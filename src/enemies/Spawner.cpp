#include "enemies/Spawner.h"

#include "engine/Log.h"

namespace tovarra {
namespace {
int gClearCount = 0;
}

void Spawner::ClearAll() {
    ++gClearCount;
    eng::Log::Info("Spawner.ClearAll");
}

int Spawner::clearCount() {
    return gClearCount;
}

}  // namespace tovarra
