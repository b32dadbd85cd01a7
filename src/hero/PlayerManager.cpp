#include "hero/PlayerManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PlayerManager);

void PlayerManager::Joy() {
    ++joyCount;
    eng::Log::Info("PlayerManager.Joy");
}

}  // namespace tovarra
