/*
 * Puts the stored preferences and the coin wallet behind calls for owning, wearing and trying
 * skins and pets. It keeps no state of its own, so reads go back to the store. Unlocking a skin
 * and starting a trial both end by wearing it, which also refreshes the heroes.
 */
#include "economy/Wardrobe.h"

#include <algorithm>

#include "core/common/HeroSkins.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"

namespace tovarra {

int Wardrobe::RandomPrice(int buyCount) {
    const int last = static_cast<int>(kPrices.size()) - 1;
    return kPrices[static_cast<std::size_t>(std::clamp(buyCount, 0, last))];
}

int Wardrobe::BuyCount() {
    return PrefInfo::GetInt(pref_keys::kBuyCount, 0);
}

void Wardrobe::CountPurchase() {
    PrefInfo::SetInt(pref_keys::kBuyCount, BuyCount() + 1);
}

int Wardrobe::EquippedSkin() {
    return PrefInfo::GetCurrentSkin(PrefInfo::kSkinType);
}

bool Wardrobe::IsUnlocked(int skin) {
    return PrefInfo::IsUnlocked(skin, PrefInfo::kSkinType);
}

void Wardrobe::Wear(int skin) {
    PrefInfo::SetCurrentSkin(skin, PrefInfo::kSkinType);
    HeroSkins::Refresh();
}

void Wardrobe::Unlock(int skin) {
    // Ends any running trial, even one for a different skin.
    if (PrefInfo::GetTrialSkin() != PrefInfo::kNoSkin) {
        PrefInfo::SetTrialSkin(PrefInfo::kNoSkin);
    }
    PrefInfo::SetUnlocked(skin, true, PrefInfo::kSkinType);
    eng::Log::Info("Wardrobe: skin {} unlocked", skin);
    Wear(skin);
}

void Wardrobe::StartTrial(int skin) {
    // Read before it is overwritten: with skin 3 worn, a trial of 5 and then of 7 still leaves 3
    // as the skin to return to. Wear comes last, or the trial skin itself would be stored.
    const int running = PrefInfo::GetTrialSkin();
    PrefInfo::SetTrialSkin(skin);
    if (running == PrefInfo::kNoSkin) {
        PrefInfo::SetBeforeTrialSkin(EquippedSkin());
    }
    PrefInfo::SetLastTrialTime(PrefInfo::Now());
    Wear(skin);
}

bool Wardrobe::IsOnTrial(int skin) {
    return PrefInfo::GetTrialSkin() == skin;
}

int Wardrobe::AdsWatched(const Item& item, int keyType) {
    return PrefInfo::GetAdCount(item.id, keyType);
}

int Wardrobe::CountAd(const Item& item, int keyType) {
    const int count = AdsWatched(item, keyType) + 1;
    PrefInfo::SetAdCount(item.id, keyType, count);
    return count;
}

int Wardrobe::EquippedPet() {
    return PrefInfo::GetCurrentPet();
}

bool Wardrobe::IsPetUnlocked(int pet) {
    return PrefInfo::IsUnlocked(pet, kPetType);
}

void Wardrobe::UnlockPet(int pet) {
    PrefInfo::SetUnlocked(pet, true, kPetType);
    WearPet(pet);
}

void Wardrobe::WearPet(int pet) {
    PrefInfo::SetCurrentPet(pet);
    HeroSkins::Refresh();
}

int Wardrobe::Balance() {
    return CoinManager::GetCoin();
}

// Doesn't compare the balance itself, so the caller does that first.
void Wardrobe::Spend(int coins) {
    CoinManager::AddCoin(-coins);
}

}  // namespace tovarra
