/*
 * Turns catalogue files into checked lists of items and answers lookups on them. Parse loads the
 * JSON, has ReadItem check the fields of each entry, rejects repeated ids, and runs CheckSkin when
 * a skeleton file is named; what passes keeps its file order. Problems gather as text lines rather
 * than stopping the load. Skins, Pets and SpecialSkins go through a cache that logs those lines,
 * while Load and Validate parse afresh and hand them to the caller or a stream.
 */
#include "economy/ItemList.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonLoader.h"

namespace tovarra {
namespace {

using Json = nlohmann::json;

// Reads one entry, noting every field that is there but of the wrong kind.
class EntryReader {
public:
    // The entry and the problem list are held by reference, so both must outlive the reader.
    EntryReader(const Json& entry, std::string where, std::vector<std::string>& problems)
        : entry_(entry), where_(std::move(where)), problems_(problems) {}

    bool Int(const char* field, int& value, bool required) {
        const auto it = entry_.find(field);
        // An absent optional field counts as success and leaves the value as it was, so the
        // default in Item stands.
        if (it == entry_.end()) {
            if (required) {
                Problem(field, "is missing");
            }
            return !required;
        }
        if (!it->is_number_integer()) {
            Problem(field, "is not a whole number");
            return false;
        }
        value = it->get<int>();
        return true;
    }
    bool Text(const char* field, std::string& value) {
        const auto it = entry_.find(field);
        if (it == entry_.end()) {
            return true;
        }
        if (!it->is_string()) {
            Problem(field, "is not a text");
            return false;
        }
        value = it->get<std::string>();
        return true;
    }
    bool Flag(const char* field, bool& value) {
        const auto it = entry_.find(field);
        if (it == entry_.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            Problem(field, "is not true or false");
            return false;
        }
        value = it->get<bool>();
        return true;
    }
    bool Picture(const char* field, std::string& value) {
        if (!Text(field, value)) {
            return false;
        }
        // Text accepts an absent field and leaves the value empty, so this test catches both a
        // missing picture and an empty path. A field of the wrong kind has already been reported
        // and returned above.
        if (value.empty()) {
            Problem(field, "is missing");
            return false;
        }
        if (!eng::Resources::Exists(value)) {
            Problem(field, fmt::format("names \"{}\", which is not in the assets", value));
            return false;
        }
        return true;
    }
    void Problem(std::string_view field, std::string_view what) {
        problems_.push_back(fmt::format("{}: field \"{}\" {}", where_, field, what));
    }

private:
    const Json& entry_;
    std::string where_;
    std::vector<std::string>& problems_;
};

bool IsLevelNumber(std::string_view text) {
    int level = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, level);
    // The whole text must be one number of at least 1: "12" passes, while "", "0", "12a" and " 12"
    // fail.
    return !text.empty() && error == std::errc{} && at == end && level >= 1;
}

std::optional<Item> ReadItem(const Json& entry, const std::string& where,
                             std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(fmt::format("{}: is not an object", where));
        return std::nullopt;
    }
    Item item;
    EntryReader read(entry, where, problems);
    bool ok = read.Int("id", item.id, true);
    // The read stands before "&& ok" so that it runs even after an earlier failure. Swapping the
    // two would hide every problem after the first in an entry.
    ok = read.Int("type", item.type, true) && ok;
    ok = read.Int("price", item.price, false) && ok;
    ok = read.Picture("icon", item.icon) && ok;
    ok = read.Picture("disableIcon", item.disableIcon) && ok;
    ok = read.Picture("previewIcon", item.previewIcon) && ok;
    ok = read.Text("name", item.name) && ok;
    ok = read.Text("stat", item.stat) && ok;
    ok = read.Flag("isActive", item.isActive) && ok;
    ok = read.Flag("isSpin", item.isSpin) && ok;
    ok = read.Flag("isDailyGift", item.isDailyGift) && ok;
    // A price of the wrong kind left the default 0 in place, so it is not reported a second time
    // here.
    if (item.price < 0) {
        read.Problem("price", "is below 0");
        ok = false;
    }
    return ok ? std::optional<Item>(item) : std::nullopt;
}

// Rules that only a skin catalogue has: a known tab, a level for a progress skin, and both
// heroes' skins on the skeleton.
bool CheckSkin(const Item& item, const std::string& where, const eng::SkeletonData* skeleton,
               std::vector<std::string>& problems) {
    bool ok = true;
    if (item.type < 0 || item.type >= ItemList::kTabs) {
        problems.push_back(fmt::format("{}: field \"type\" is {}, not a shop tab (0 to {})", where,
                                       item.type, ItemList::kTabs - 1));
        ok = false;
    }
    // Tab 1 also holds wheel and daily gift skins; those are not opened by a level, so their name
    // is free.
    if (item.type == 1 && !item.isSpin && !item.isDailyGift && !IsLevelNumber(item.name)) {
        problems.push_back(
            fmt::format("{}: field \"name\" must be the level that opens this skin, not \"{}\"",
                        where, item.name));
        ok = false;
    }
    if (skeleton != nullptr) {
        // Each hero has a skin of its own, so id 7 needs both "7_1" and "7_2". With a null
        // skeleton this part is skipped, but the tab and level rules above still apply.
        for (int hero = 1; hero <= 2; ++hero) {
            const std::string skin = fmt::format("{}_{}", item.id, hero);
            if (skeleton->FindSkin(skin) == nullptr) {
                problems.push_back(fmt::format(
                    "{}: field \"id\": the hero skeleton has no skin \"{}\"", where, skin));
                ok = false;
            }
        }
    }
    return ok;
}

ItemList Parse(std::string_view file, std::vector<std::string>& problems,
               std::string_view skeletonFile) {
    ItemList list;
    const Json* json = eng::Resources::LoadJson(file);
    if (json == nullptr) {
        problems.push_back(fmt::format("{}: cannot be read as JSON", file));
        return list;
    }
    // On JSON that is not an object, find simply returns the end, so looking up the key before the
    // type test does no harm.
    const auto entries = json->find("skinList");
    if (!json->is_object() || entries == json->end() || !entries->is_array()) {
        problems.push_back(fmt::format("{}: field \"skinList\" is missing or not a list", file));
        return list;
    }
    std::shared_ptr<const eng::SkeletonData> skeleton;
    if (!skeletonFile.empty()) {
        skeleton = eng::SkeletonLoader::Load(skeletonFile);
    }
    std::set<int> seen;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string where = fmt::format("{}: skinList[{}]", file, i);
        std::optional<Item> item = ReadItem((*entries)[i], where, problems);
        if (!item) {
            continue;
        }
        const std::string named = fmt::format("{} (id {})", where, item->id);
        // The id is noted before the skin rules run, so an entry that fails them still makes a
        // later one with the same id a repeat. An entry refused by ReadItem never gets this far
        // and leaves its id free.
        if (!seen.insert(item->id).second) {
            problems.push_back(fmt::format("{}: field \"id\" repeats an earlier entry", named));
            continue;
        }
        // The test is on the file name, not on the loaded skeleton: catalogues without one, such
        // as the pets, skip the skin rules altogether.
        if (!skeletonFile.empty() && !CheckSkin(*item, named, skeleton.get(), problems)) {
            continue;
        }
        list.skinList.push_back(std::move(*item));
    }
    return list;
}

struct Cached {
    // The assets root's generation at the time of the last parse; a different one now means the
    // list is stale.
    uint32_t generation = 0;
    bool loaded = false;
    ItemList list;
};

const ItemList& Shipped(Cached& cache, std::string_view file, std::string_view skeleton) {
    // A reload replaces the list in place, so item pointers taken from it earlier do not survive a
    // move of the assets root.
    if (!cache.loaded || cache.generation != eng::Resources::rootGeneration()) {
        std::vector<std::string> problems;
        cache.list = Parse(file, problems, skeleton);
        for (const std::string& problem : problems) {
            eng::Log::Error("{}", problem);
        }
        cache.generation = eng::Resources::rootGeneration();
        // Set even when the file was broken, so its problems are logged once per assets root
        // rather than on every call.
        cache.loaded = true;
    }
    return cache.list;
}

}  // namespace

const ItemList& ItemList::Skins() {
    static Cached cache;
    return Shipped(cache, kSkinsFile, kHeroSkeleton);
}

const ItemList& ItemList::Pets() {
    static Cached cache;
    return Shipped(cache, kPetsFile, {});
}

const ItemList& ItemList::SpecialSkins() {
    static Cached cache;
    return Shipped(cache, kSpecialSkinsFile, kHeroSkeleton);
}

const Item* ItemList::FindSkin(int id) {
    const Item* item = Skins().GetItemByID(id);
    // The shop's catalogue is asked first, so it wins if both hold the same id.
    return item != nullptr ? item : SpecialSkins().GetItemByID(id);
}

ItemList ItemList::Load(std::string_view file, std::vector<std::string>& problems,
                        std::string_view skeletonToCheck) {
    return Parse(file, problems, skeletonToCheck);
}

int ItemList::Validate(std::ostream& out) {
    int count = 0;
    const auto check = [&](const char* file, std::string_view skeleton) {
        std::vector<std::string> problems;
        const ItemList list = Parse(file, problems, skeleton);
        out << (problems.empty() ? "ok     " : "BROKEN ") << file << " (" << list.Count()
            << " items)\n";
        for (const std::string& problem : problems) {
            out << "  " << problem << "\n";
        }
        // Counts problem lines, not entries: one entry with three bad fields adds 3.
        count += static_cast<int>(problems.size());
    };
    check(kSkinsFile, kHeroSkeleton);
    check(kPetsFile, {});
    check(kSpecialSkinsFile, kHeroSkeleton);
    return count;
}

std::vector<Item> ItemList::Get(int type) const {
    std::vector<Item> items;
    // Gives copies in catalogue order, so they stay valid after a reload but do not follow later
    // changes.
    std::copy_if(skinList.begin(), skinList.end(), std::back_inserter(items),
                 [type](const Item& item) { return item.type == type; });
    return items;
}

int ItemList::GetItemIndexByID(int id) const {
    const auto it = std::find_if(skinList.begin(), skinList.end(),
                                 [id](const Item& item) { return item.id == id; });
    // An unknown id gives 0, which is also the index of the first entry; GetItemByID tells the two
    // apart by returning null.
    return it != skinList.end() ? static_cast<int>(it - skinList.begin()) : 0;
}

const Item* ItemList::GetItemByID(int id) const {
    const auto it = std::find_if(skinList.begin(), skinList.end(),
                                 [id](const Item& item) { return item.id == id; });
    // Points into skinList, so it holds only while that list is neither changed nor destroyed.
    return it != skinList.end() ? &*it : nullptr;
}

int ItemList::GetType(int id) const {
    const Item* item = GetItemByID(id);
    // An id that is not in the list is treated as belonging to tab 1.
    return item != nullptr ? item->type : 1;
}

const Item* ItemList::Get(int index, int /*type*/) const {
    // The index counts through the whole list, whatever the tab, and the type is ignored. Anything
    // outside 0 to Count() - 1 gives null, including every index into an empty list.
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return &skinList[static_cast<std::size_t>(index)];
}

}  // namespace tovarra
