/*
 * Counts deaths and freed prisoners of the current run in one process-wide tally and turns a win
 * into stored progress. Install feeds the tally from play events, and BeginRun must open each run,
 * or the counts of a lost one carry over into the next.
 */
#include "economy/AchievementProgress.h"

#include <algorithm>

#include "core/common/PlayEvents.h"
#include "core/common/PrefInfo.h"
#include "economy/AchievementDataScripableObject.h"
#include "economy/CoinManager.h"

namespace tovarra {
namespace {

struct RunTally {
    int deaths = 0;
    int freed = 0;
};

RunTally& Tally() {
    static RunTally tally;
    return tally;
}

}  // namespace

void AchievementProgress::Raise(AchievementKind kind, int amount) {
    if (amount <= 0) {
        return;
    }
    for (const AchievementData& data : AchievementDataScripableObject::Shipped().datas) {
        if (data.raisedBy == kind) {
            // A negative stored value counts as 0, so -5 raised by 3 becomes 3.
            const int now = PrefInfo::GetAchivementProgress(data.id);
            PrefInfo::SetAchivementProgress(data.id,
                                            CoinManager::SaturatingAdd(std::max(now, 0), amount));
        }
    }
}

void AchievementProgress::BeginRun() {
    Tally() = RunTally{};
}

void AchievementProgress::OnHeroDied() {
    ++Tally().deaths;
}

void AchievementProgress::OnPrisonersFreed(int count) {
    Tally().freed += std::max(count, 0);
}

void AchievementProgress::OnRunWon(int coinsPicked) {
    // The tally is copied and cleared before anything is stored, so whatever reacts to the new
    // progress sees an empty run.
    const RunTally run = Tally();
    Tally() = RunTally{};
    Raise(AchievementKind::LevelsWon);
    Raise(AchievementKind::CoinsCollected, coinsPicked);
    Raise(AchievementKind::HeroesRescued, run.freed);
    if (run.deaths == 0) {
        Raise(AchievementKind::DeathsAvoided);
    }
}

void AchievementProgress::Install() {
    // The static's initializer runs once, so a repeated Install cannot add second listeners that
    // would count each death twice.
    static const bool installed = [] {
        PlayEvents::onHeroDied().Add([] { OnHeroDied(); });
        PlayEvents::onPrisonersFreed().Add([](int count) { OnPrisonersFreed(count); });
        return true;
    }();
    (void)installed;
}

bool AchievementProgress::CanClaim(const AchievementData& data) {
    const int tier = PrefInfo::GetAchivementLevel(data.id);
    // The range test guards the index: at level 10 no tier is left and the answer is false.
    return tier >= 0 && tier < AchievementData::kTiers &&
           PrefInfo::GetAchivementProgress(data.id) >= data.targets[static_cast<std::size_t>(tier)];
}

bool AchievementProgress::AnyClaimable() {
    for (const AchievementData& data : AchievementDataScripableObject::Shipped().datas) {
        if (CanClaim(data)) {
            return true;
        }
    }
    return false;
}

int AchievementProgress::deathsThisRun() {
    return Tally().deaths;
}

int AchievementProgress::freedThisRun() {
    return Tally().freed;
}

}  // namespace tovarra
