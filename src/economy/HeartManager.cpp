#include "economy/HeartManager.h"

#include <algorithm>

#include "core/PrefInfo.h"
#include "engine/Log.h"

namespace tovarra {

void HeartManager::UseHeart() {
    int hearts = std::max(0, PrefInfo::GetHeart() - 1);
    PrefInfo::SetHeart(hearts);
    eng::Log::Info("HeartManager.UseHeart (now {})", hearts);
}

}  // namespace tovarra
