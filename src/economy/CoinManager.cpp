/*
 * Changes the coin and gem balances kept in PrefInfo and tells listeners about it. The Add calls
 * read, add and store, while the Update calls overwrite; both end in UpdateText, which reads the
 * stored values back, so the store has to come first.
 */
#include "economy/CoinManager.h"

#include <limits>

#include "core/common/PrefInfo.h"
#include "engine/Log.h"

namespace tovarra {

int CoinManager::SaturatingAdd(int a, int b) {
    // Widening before the addition avoids int overflow: 2147483647 + 1 gives 2147483648 here,
    // which is then held at 2147483647.
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

void CoinManager::AddCoin(int amount) {
    // Listeners get the requested amount, even when saturation stores less.
    onAdded().Invoke(amount, 0);
    const int coin = SaturatingAdd(PrefInfo::GetCoin(), amount);
    PrefInfo::SetCoin(coin);
    eng::Log::Info("CoinManager.AddCoin {} (now {})", amount, coin);
    UpdateText();
}

void CoinManager::UpdateCoin(int coin) {
    PrefInfo::SetCoin(coin);
    UpdateText();
}

int CoinManager::GetCoin() {
    return PrefInfo::GetCoin();
}

void CoinManager::AddGem(int amount) {
    const int gem = SaturatingAdd(PrefInfo::GetGem(), amount);
    PrefInfo::SetGem(gem);
    eng::Log::Info("CoinManager.AddGem {} (now {})", amount, gem);
    // The coin counters hear coin additions only; a gem listener still hears real gains.
    if (amount != 0) {
        onAdded().Invoke(0, amount);
    }
    UpdateText();
}

void CoinManager::UpdateGem(int gem) {
    PrefInfo::SetGem(gem);
    UpdateText();
}

int CoinManager::GetGem() {
    return PrefInfo::GetGem();
}

void CoinManager::UpdateText() {
    onUpdate().Invoke(std::to_string(GetCoin()), std::to_string(GetGem()));
}

// The signal is built on first use, so listeners can subscribe whatever the order of static
// initialization.
eng::Event<int, int>& CoinManager::onAdded() {
    static eng::Event<int, int> signal;
    return signal;
}

eng::Event<const std::string&, const std::string&>& CoinManager::onUpdate() {
    static eng::Event<const std::string&, const std::string&> signal;
    return signal;
}

}  // namespace tovarra
