#include "economy/CoinManager.h"

#include "core/common/PrefInfo.h"
#include "engine/Log.h"

namespace tovarra {

void CoinManager::AddCoin(int amount) {
    PrefInfo::SetCoin(PrefInfo::GetCoin() + amount);
    eng::Log::Info("CoinManager.AddCoin {} (now {})", amount, PrefInfo::GetCoin());
    onAdded().Invoke(amount, 0);
}

void CoinManager::AddGem(int amount) {
    PrefInfo::SetGem(PrefInfo::GetGem() + amount);
    eng::Log::Info("CoinManager.AddGem {} (now {})", amount, PrefInfo::GetGem());
    onAdded().Invoke(0, amount);
}

eng::Event<int, int>& CoinManager::onAdded() {
    static eng::Event<int, int> signal;
    return signal;
}

}  // namespace tovarra
