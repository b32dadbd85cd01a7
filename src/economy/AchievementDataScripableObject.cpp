/*
 * Turns the achievements data file into a checked list. Load walks the entries in order, and each
 * goes through ReadAchievement, which reads its fields with an AchievementReader and then tests
 * them together in CheckRules. Problems are gathered as text lines in one vector passed down the
 * whole way instead of being logged on the spot; Shipped logs the lines and Validate prints them.
 * Shipped keeps its result in a function-local static until the generation of the assets root
 * changes.
 */
#include "economy/AchievementDataScripableObject.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace tovarra {
namespace {

using Json = nlohmann::json;

// Reads typed fields of one entry and reports what is wrong with them. It holds references to the
// entry and the problem list, so both must outlive it.
class AchievementReader {
public:
    AchievementReader(const Json& entry, std::string where, std::vector<std::string>& problems)
        : entry_(entry), where_(std::move(where)), problems_(problems) {}

    bool Text(const char* field, std::string& value) {
        const auto it = entry_.find(field);
        if (it == entry_.end() || !it->is_string() || it->get<std::string>().empty()) {
            Problem(field, it == entry_.end() ? "is missing" : "is not a text");
            return false;
        }
        value = it->get<std::string>();
        return true;
    }
    bool Int(const char* field, int& value) {
        const auto it = entry_.find(field);
        if (it == entry_.end() || !it->is_number_integer()) {
            Problem(field, it == entry_.end() ? "is missing" : "is not a whole number");
            return false;
        }
        value = it->get<int>();
        return true;
    }
    bool Tiers(const char* field, std::array<int, AchievementData::kTiers>& values) {
        const auto it = entry_.find(field);
        if (it == entry_.end() || !it->is_array() ||
            it->size() != static_cast<std::size_t>(AchievementData::kTiers)) {
            Problem(field, fmt::format("is not a list of {} numbers", AchievementData::kTiers));
            return false;
        }
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Json& value = (*it)[i];
            // The number is compared as a long long before it is narrowed: 3000000000 is turned
            // down here rather than squeezed into an int, and 0 or less fails the lower bound.
            if (!value.is_number_integer() || value.get<long long>() <= 0 ||
                value.get<long long>() > std::numeric_limits<int>::max()) {
                Problem(fmt::format("{}[{}]", field, i), "is not a whole number above 0");
                return false;
            }
            values[i] = value.get<int>();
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

bool CheckRules(const AchievementData& data, AchievementReader& read) {
    bool ok = true;
    for (int tier = 1; tier < AchievementData::kTiers; ++tier) {
        // Targets must rise strictly: 5, 10, 10 is reported at targets[2]. Only the first such
        // tier is named, as the loop stops there.
        if (data.targets[tier] <= data.targets[tier - 1]) {
            read.Problem(fmt::format("targets[{}]", tier), "is not above the tier before");
            ok = false;
            break;
        }
    }
    if (data.title.find(AchievementData::kTargetPlaceholder) == std::string::npos) {
        // The text reaches fmt as an argument, not as a format, so its "{0}" is printed as it
        // stands.
        read.Problem("title", "has no \"{0}\" for the target");
        ok = false;
    }
    if (!eng::Resources::Exists(data.icon)) {
        read.Problem("icon", fmt::format("names \"{}\", which is not in the assets", data.icon));
        ok = false;
    }
    return ok;
}

std::optional<AchievementData> ReadAchievement(const Json& entry, int index,
                                               const std::string& where,
                                               std::vector<std::string>& problems) {
    if (!entry.is_object()) {
        problems.push_back(fmt::format("{}: is not an object", where));
        return std::nullopt;
    }
    AchievementData data;
    AchievementReader read(entry, where, problems);
    std::string kind;
    bool ok = read.Int("id", data.id);
    if (ok && data.id != index) {
        read.Problem("id", fmt::format("is {}, not its place in the list ({})", data.id, index));
        ok = false;
    }
    // Each read stands left of `&& ok`, so it runs even after an earlier failure and one pass
    // covers all the fields.
    ok = read.Text("title", data.title) && ok;
    ok = read.Text("icon", data.icon) && ok;
    ok = read.Tiers("targets", data.targets) && ok;
    ok = read.Tiers("rewards", data.rewards) && ok;
    if (read.Text("raisedBy", kind)) {
        if (std::optional<AchievementKind> named = AchievementKindNamed(kind)) {
            data.raisedBy = *named;
        } else {
            read.Problem("raisedBy", fmt::format("names \"{}\", which is no kind of play", kind));
            ok = false;
        }
    } else {
        ok = false;
    }
    // These rules need the fields filled in; after a failed read, default zero targets or an empty
    // icon would add misleading problems.
    ok = ok && CheckRules(data, read);
    return ok ? std::optional<AchievementData>(std::move(data)) : std::nullopt;
}

struct CachedAchievements {
    uint32_t generation = 0;
    bool loaded = false;
    AchievementDataScripableObject list;
};

}  // namespace

AchievementDataScripableObject AchievementDataScripableObject::Load(
    std::string_view file, std::vector<std::string>& problems) {
    AchievementDataScripableObject list;
    const Json* json = eng::Resources::LoadJson(file);
    if (json == nullptr) {
        problems.push_back(fmt::format("{}: cannot be read as JSON", file));
        return list;
    }
    const auto entries = json->is_object() ? json->find("achievements") : json->end();
    if (!json->is_object() || entries == json->end() || !entries->is_array()) {
        problems.push_back(
            fmt::format("{}: field \"achievements\" is missing or not a list", file));
        return list;
    }
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const std::string where = fmt::format("{}: achievements[{}]", file, i);
        std::optional<AchievementData> data =
            ReadAchievement((*entries)[i], static_cast<int>(i), where, problems);
        if (!data) {
            // With entry 3 broken, the list ends at ids 0 to 2 and entries 4 onward go unchecked,
            // so their problems show only once entry 3 reads well.
            break;
        }
        list.datas.push_back(std::move(*data));
    }
    return list;
}

const AchievementDataScripableObject& AchievementDataScripableObject::Shipped() {
    static CachedAchievements cache;
    // `loaded` tells a first call from a match on the starting generation 0. A list cut short by
    // problems is cached as well, so they are logged once per generation. A reload replaces the
    // contents in place, which invalidates pointers got earlier from Get.
    if (!cache.loaded || cache.generation != eng::Resources::rootGeneration()) {
        std::vector<std::string> problems;
        cache.list = Load(kFile, problems);
        for (const std::string& problem : problems) {
            eng::Log::Error("{}", problem);
        }
        cache.generation = eng::Resources::rootGeneration();
        cache.loaded = true;
    }
    return cache.list;
}

int AchievementDataScripableObject::Validate(std::ostream& out) {
    std::vector<std::string> problems;
    // Goes through Load rather than the cached list, so the problems are collected even if Shipped
    // has already run.
    const AchievementDataScripableObject list = Load(kFile, problems);
    out << (problems.empty() ? "ok     " : "BROKEN ") << kFile << " (" << list.Count()
        << " achievements)\n";
    for (const std::string& problem : problems) {
        out << "  " << problem << "\n";
    }
    return static_cast<int>(problems.size());
}

const AchievementData* AchievementDataScripableObject::Get(int i) const {
    return i >= 0 && i < Count() ? &datas[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace tovarra
