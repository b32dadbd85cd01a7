/*
 * Adds the "reward" automation command, which picks a reward display by the 'show' text, starts it
 * on the scene's own instance and answers with the balances. A missing instance or an unknown name
 * becomes a CommandError.
 */
#include "app/RewardCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/AutomationDriver.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinHeartRewardPanel.h"
#include "economy/FlyEffect.h"
#include "economy/HeartManager.h"
#include "economy/RewardPanel.h"
#include "engine/ui/Canvas.h"

namespace tovarra {
namespace {

using eng::Json;

constexpr int64_t kMaxShownAmount = 1000000;

// Stored hearts and shown hearts come from different places, so the answer can reveal a difference
// between them.
Json Balances() {
    return Json{{"coin", PrefInfo::GetCoin()},
                {"heart", HeartManager::currentHeart()},
                {"shownHeart", FlyEffect::ShownHearts()}};
}

template <typename T>
T& Require(const char* what) {
    T* found = T::Instance();
    if (found == nullptr) {
        throw CommandError(fmt::format("no {} in the scene", what));
    }
    return *found;
}

Json Reward(const CommandArgs& args) {
    const std::string show = args.Text("show");
    // Read only by the branches that call it, so "gift" needs no 'amount'.
    const auto amount = [&args] {
        return static_cast<int>(args.Int("amount", 1, kMaxShownAmount));
    };
    if (show == "coins" || show == "hearts") {
        Require<CoinHeartRewardPanel>("coin and heart reward panel")
            .SetUp(amount(),
                   show == "coins" ? CoinHeartRewardPanel::Kind::Coin
                                   : CoinHeartRewardPanel::Kind::Heart,
                   {});
    } else if (show == "gift") {
        Require<RewardPanel>("reward panel").SetUp(RewardPanel::kNoSkin, true);
    } else if (show == "flight") {
        // Half the canvas size in pixels, so 1080 by 1920 gives (540, 960). The lambda copies it,
        // as it may be called after this function has returned.
        const eng::Vec2 centre = eng::Canvas::ScreenPixels() * 0.5f;
        Require<FlyEffect>("heart flight").FlyHearts(amount(), [centre] {
            return std::optional<eng::Vec2>(centre);
        });
    } else {
        throw CommandError(fmt::format("'show' must be coins, hearts, gift or flight, got \"{}\"",
                                       show.substr(0, 40)));
    }
    // Read as soon as the call above returns, so whatever a display pays out later is not in this
    // answer.
    return Balances();
}

}  // namespace

void RegisterRewardCommands(AutomationDriver& driver) {
    driver.Register("reward", [](const CommandArgs& args) { return Reward(args); });
}

}  // namespace tovarra
