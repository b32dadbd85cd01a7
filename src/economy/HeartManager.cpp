#include "economy/HeartManager.h"

#include <algorithm>

#include "core/common/Hearts.h"
#include "core/common/PrefInfo.h"
#include "engine/Log.h"

namespace tovarra {

namespace {

// The heroes beneath the economy spend and top up hearts through this hook from start-up.
const bool kHeartsHooked = [] {
    Hearts::hooks() = {&HeartManager::currentHeart, &HeartManager::UseHeart,
                       &HeartManager::AddHeart};
    return true;
}();

}  // namespace

void HeartManager::UseHeart() {
    int hearts = std::max(0, PrefInfo::GetHeart() - 1);
    PrefInfo::SetHeart(hearts);
    eng::Log::Info("HeartManager.UseHeart (now {})", hearts);
}

int HeartManager::currentHeart() {
    return PrefInfo::GetHeart();
}

void HeartManager::AddHeart(int amount) {
    int hearts = std::max(0, PrefInfo::GetHeart() + amount);
    PrefInfo::SetHeart(hearts);
    eng::Log::Info("HeartManager.AddHeart {} (now {})", amount, hearts);
}

}  // namespace tovarra
