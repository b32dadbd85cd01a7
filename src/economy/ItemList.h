#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "economy/Item.h"

namespace tovarra {

// A catalogue of skins or pets, read from a data file under assets/shop/. A broken entry is
// named by file, entry and field and left out; the rest of the catalogue still loads.
class ItemList {
public:
    static constexpr const char* kSkinsFile = "shop/skins.json";
    static constexpr const char* kPetsFile = "shop/pets.json";
    static constexpr const char* kSpecialSkinsFile = "shop/special_skins.json";
    static constexpr const char* kHeroSkeleton = "skeletons/hero/hero.json";
    static constexpr int kTabs = 3;

    // The shipped catalogues, read once per process (and again after the assets root moves).
    static const ItemList& Skins();
    static const ItemList& Pets();
    // The special skins, sold for videos on their own panel.
    static const ItemList& SpecialSkins();
    // The skin with `id` from the shop's catalogue or the special one; null when neither has it.
    static const Item* FindSkin(int id);

    // Reads `file`; every problem is one line in `problems`. Skins must exist on the hero
    // skeleton for both heroes when `skeletonToCheck` names one.
    static ItemList Load(std::string_view file, std::vector<std::string>& problems,
                         std::string_view skeletonToCheck = {});
    // Checks every shipped catalogue, one line per problem on `out`; the count of problems.
    static int Validate(std::ostream& out);

    std::vector<Item> skinList;

    std::vector<Item> Get(int type) const;
    int Count() const { return static_cast<int>(skinList.size()); }
    int GetItemIndexByID(int id) const;
    const Item* GetItemByID(int id) const;
    int GetType(int id) const;
    const Item* Get(int index, int type) const;
};

}  // namespace tovarra
