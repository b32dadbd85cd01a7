#include "economy/HeartManager.h"

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "engine/Log.h"

namespace tovarra {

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
