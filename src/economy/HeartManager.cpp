/*
 * Reads and changes the heart count held in PrefInfo, keeping no copy of its own. Each change is
 * stored before the events are raised, so a listener that calls currentHeart already sees the new
 * value.
 */
#include "economy/HeartManager.h"

#include <algorithm>

#include "core/common/Hearts.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"

namespace tovarra {

namespace {

// The heroes beneath the economy spend and top up hearts through this hook from start-up.
const bool kHeartsHooked = [] {
    Hearts::hooks() = {&HeartManager::currentHeart, &HeartManager::UseHeart,
                       &HeartManager::AddHeart};
    return true;
}();

int Bounded(int hearts) {
    return std::clamp(hearts, 0, HeartManager::MAX_HEART);
}

}  // namespace

void HeartManager::UseHeart() {
    const int before = currentHeart();
    // Returning here keeps onAdded from announcing a heart that was never spent.
    if (before <= 0) {
        return;
    }
    const int hearts = before - 1;
    PrefInfo::SetHeart(hearts);
    eng::Log::Info("HeartManager.UseHeart (now {})", hearts);
    onUpdate().Invoke(hearts);
    onAdded().Invoke(-1);
}

int HeartManager::currentHeart() {
    return Bounded(PrefInfo::GetHeart());
}

void HeartManager::AddHeart(int amount) {
    // The sum saturates before it is bounded, so a huge amount cannot overflow. From 99, adding 3
    // stores 100 and onUpdate carries 100, yet onAdded still carries 3.
    const int hearts = Bounded(CoinManager::SaturatingAdd(currentHeart(), amount));
    PrefInfo::SetHeart(hearts);
    eng::Log::Info("HeartManager.AddHeart {} (now {})", amount, hearts);
    onUpdate().Invoke(hearts);
    onAdded().Invoke(amount);
}

eng::Event<int>& HeartManager::onUpdate() {
    static eng::Event<int> signal;
    return signal;
}

eng::Event<int>& HeartManager::onAdded() {
    static eng::Event<int> signal;
    return signal;
}

eng::Event<std::chrono::seconds>& HeartManager::onUpdateTime() {
    static eng::Event<std::chrono::seconds> signal;
    return signal;
}

}  // namespace tovarra
