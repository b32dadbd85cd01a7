#include "services/MasterAdsController.h"

#include "engine/Log.h"

namespace tovarra {

void MasterAdsController::CountGame() {
    ++countGame;
    eng::Log::Info("MasterAdsController.countGame={}", countGame);
}

}  // namespace tovarra
