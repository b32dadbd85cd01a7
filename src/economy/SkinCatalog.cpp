/*
 * Answers which skins can be offered and decides when a skin trial is over. The id lists come from
 * the shop's item list through a per-tab cache, while locked skins are filtered afresh on each
 * call because ownership changes during play. Trial state lives in `PrefInfo`, and wearing goes
 * through `Wardrobe`, so nothing about a trial is kept here.
 */
#include "economy/SkinCatalog.h"

#include "core/common/HeroSkins.h"
#include "core/common/PrefInfo.h"
#include "economy/ItemList.h"
#include "economy/TrialExpriredPanel.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace tovarra {
namespace {

std::vector<int> Locked(const std::vector<int>& ids) {
    std::vector<int> locked;
    for (int id : ids) {
        if (!PrefInfo::IsUnlocked(id, PrefInfo::kSkinType)) {
            locked.push_back(id);
        }
    }
    return locked;
}

// The offered ids of one tab, worked out again only when the catalogue is read anew.
const std::vector<int>& IdsOfTab(int tab) {
    struct Cached {
        const ItemList* list = nullptr;
        uint32_t generation = 0;
        std::vector<int> ids;
    };
    static Cached byTab[ItemList::kTabs];
    Cached& cached = byTab[tab];
    const ItemList& skins = ItemList::Skins();
    // The null `list` forces the first fill; later either another list object or a new resource
    // generation triggers a refill.
    if (cached.list != &skins || cached.generation != eng::Resources::rootGeneration()) {
        cached.ids.clear();
        for (const Item& item : skins.Get(tab)) {
            if (item.isActive) {
                cached.ids.push_back(item.id);
            }
        }
        cached.list = &skins;
        cached.generation = eng::Resources::rootGeneration();
    }
    return cached.ids;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SkinCatalog);

const std::vector<int>& SkinCatalog::Skins() {
    return IdsOfTab(kVideoTab);
}

const std::vector<int>& SkinCatalog::FreeSkins() {
    return IdsOfTab(kCoinTab);
}

std::vector<int> SkinCatalog::LockedSkins() {
    return Locked(Skins());
}

std::vector<int> SkinCatalog::LockedFreeSkins() {
    return Locked(FreeSkins());
}

void SkinCatalog::StartTrial(int skin) {
    Wardrobe::StartTrial(skin);
}

eng::Event<>& SkinCatalog::onSkinChanged() {
    // Hands out the event of `HeroSkins` itself, so subscribers here and there hear the same
    // calls.
    return HeroSkins::onRefresh();
}

bool SkinCatalog::HasTrialRunOut() {
    if (PrefInfo::GetTrialSkin() == PrefInfo::kNoSkin) {
        return false;
    }
    const auto started = PrefInfo::GetLastTrialTime().ToSeconds();
    // A trial begun at second 1000 still runs at 1179 and has run out at 1180.
    return PrefInfo::Now().ToSeconds() - started >= kTrialSeconds;
}

}  // namespace tovarra

namespace tovarra {

void SkinCatalog::EndLeftTrial() {
    const int trial = PrefInfo::GetTrialSkin();
    if (trial == PrefInfo::kNoSkin) {
        return;
    }
    // With a trial of skin 5 while skin 7 is worn, only the trial mark is cleared and 7 stays on.
    if (trial != Wardrobe::EquippedSkin() || Wardrobe::IsUnlocked(trial)) {
        eng::Log::Info("SkinCatalog: the trial of skin {} ends", trial);
        PrefInfo::SetTrialSkin(PrefInfo::kNoSkin);
    }
}

bool SkinCatalog::EndRunOutTrial() {
    // Must come first: otherwise an expired trial the player had already left would replace the
    // chosen skin with the one from before the trial.
    EndLeftTrial();
    if (!HasTrialRunOut()) {
        return false;
    }
    // Set up while the trial skin is still stored. Without a panel the trial ends all the same.
    if (TrialExpriredPanel* expired = TrialExpriredPanel::Instance()) {
        expired->SetUp();
    }
    PrefInfo::SetTrialSkin(PrefInfo::kNoSkin);
    Wardrobe::Wear(PrefInfo::GetBeforeTrialSkin());
    return true;
}

}  // namespace tovarra
