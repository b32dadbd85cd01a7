#include "core/common/CurrentRun.h"

namespace tovarra {

CurrentRun::Hooks& CurrentRun::hooks() {
    static Hooks installed;
    return installed;
}

int CurrentRun::Level() {
    return hooks().level ? hooks().level() : kLevelBeforeAnyRun;
}

bool CurrentRun::IsLevelDone() {
    return hooks().isLevelDone && hooks().isLevelDone();
}

void CurrentRun::SetRescue(int skinId) {
    if (hooks().setRescue) {
        hooks().setRescue(skinId);
    }
}

bool CurrentRun::FinishMap() {
    return hooks().finishMap && hooks().finishMap();
}

}  // namespace tovarra
