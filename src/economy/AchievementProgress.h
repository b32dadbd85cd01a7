#pragma once

#include "economy/AchievementData.h"
#include "economy/AchievementKind.h"

namespace tovarra {

// Turns play into achievement progress. A run keeps its own tally of deaths and freed
// prisoners; a won run raises what it earned in one go, so a lost or abandoned level counts
// nothing but the spins made on the way.
class AchievementProgress {
public:
    // Adds `amount` to every achievement raised by `kind`; the stored value holds at the
    // largest int instead of wrapping.
    static void Raise(AchievementKind kind, int amount = 1);

    // The run's tally.
    static void BeginRun();
    static void OnHeroDied();
    static void OnPrisonersFreed(int count);
    // A level won by play (not a paid skip), having picked up `coinsPicked` coins.
    static void OnRunWon(int coinsPicked);
    // Listens to the play events; once per process.
    static void Install();

    // The achievement's current tier can be paid.
    static bool CanClaim(const AchievementData& data);
    // Some achievement has a tier to pay.
    static bool AnyClaimable();
    static int deathsThisRun();
    static int freedThisRun();
};

}  // namespace tovarra
