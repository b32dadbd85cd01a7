/*
 * Loads each level map into a throwaway world and gathers what goes wrong on the way. Run prints
 * the reports of ValidateAll, which calls ValidateFile for each map it finds. A map is parsed,
 * converted to an object tree, built, and then walked object by object, and a failed step ends the
 * work on that map with the errors found so far. Problems met while building come through the
 * engine's captured log, which the files share, so it is emptied before each build.
 */
#include "level/LevelValidator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/GameObject.h"
#include "engine/JsonLimits.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "level/Coin.h"
#include "level/Door.h"
#include "level/HazardDataCheck.h"
#include "level/Heart.h"
#include "level/Key.h"
#include "level/LaserDataCheck.h"
#include "level/MechanismDataCheck.h"
#include "level/MoveablePlatform.h"
#include "level/PickupAmount.h"
#include "level/TerrainDataCheck.h"
#include "level/TiledLevelLoader.h"

namespace tovarra {
namespace {

// Copies the text of the error lines from the given position on; a position past the end gives an
// empty list.
std::vector<std::string> ErrorsLoggedSince(std::size_t firstLine) {
    std::vector<std::string> errors;
    const auto& lines = eng::Log::Captured();
    for (std::size_t i = firstLine; i < lines.size(); ++i) {
        if (lines[i].level == eng::LogLevel::Error) {
            errors.push_back(lines[i].text);
        }
    }
    return errors;
}

// Keys and doors belong to one of the two heroes.
constexpr int kFirstHeroId = 0;
constexpr int kLastHeroId = 1;

// The common front of an element's message; the caller appends the value found and what is
// allowed.
std::string Where(const std::string& file, const eng::GameObject& object, const char* component,
                  const char* field) {
    return fmt::format("{}: object '{}' {} field '{}'", file, object.Path(), component, field);
}

// What each field allows on its own, but not together or not in a level: checked on the built
// template, where every property has been applied.
void CheckElements(const eng::GameObject& object, const std::string& file,
                   std::vector<std::string>& errors) {
    if (const Key* key = object.GetComponent<Key>();
        key != nullptr && (key->id < kFirstHeroId || key->id > kLastHeroId)) {
        errors.push_back(Where(file, object, "Key", "id") +
                         fmt::format(" is {}; a key belongs to hero 0 or 1", key->id));
    }
    if (const Door* door = object.GetComponent<Door>();
        door != nullptr && (door->id < kFirstHeroId || door->id > kLastHeroId)) {
        errors.push_back(Where(file, object, "Door", "id") +
                         fmt::format(" is {}; a door belongs to hero 0 or 1", door->id));
    }
    // Sideways travel counts as a mistake only while isSideWay is off; with it on, any travel.x
    // passes.
    if (const MoveablePlatform* platform = object.GetComponent<MoveablePlatform>();
        platform != nullptr && !platform->isSideWay && platform->travel.x != 0.0f) {
        errors.push_back(Where(file, object, "MoveablePlatform", "travel") +
                         fmt::format(" moves {} across, but only a side-way platform (isSideWay) "
                                     "moves sideways",
                                     platform->travel.x));
    }
    if (const Coin* coin = object.GetComponent<Coin>();
        coin != nullptr && !PickupAmount::IsAllowed(coin->amount, PickupAmount::kMostCoins)) {
        errors.push_back(Where(file, object, "Coin", "amount") +
                         fmt::format(" is {}; a coin counts {} to {}", coin->amount,
                                     PickupAmount::kLeast, PickupAmount::kMostCoins));
    }
    if (const Heart* heart = object.GetComponent<Heart>();
        heart != nullptr && !PickupAmount::IsAllowed(heart->amount, PickupAmount::kMostHearts)) {
        errors.push_back(Where(file, object, "Heart", "amount") +
                         fmt::format(" is {}; a heart pickup gives {} to {}", heart->amount,
                                     PickupAmount::kLeast, PickupAmount::kMostHearts));
    }
    HazardDataCheck::Check(object, file, errors);
    LaserDataCheck::Check(object, file, errors);
    TerrainDataCheck::Check(object, file, errors);
    MechanismDataCheck::Check(object, file, errors);
    // Goes down the whole tree, so an object's own problems are listed before those of its
    // children.
    for (std::size_t index = 0; index < object.childCount(); ++index) {
        CheckElements(*object.child(index), file, errors);
    }
}

}  // namespace

LevelValidator::Report LevelValidator::ValidateFile(const std::filesystem::path& mapFile) {
    Report report;
    std::error_code error;
    // With an error code passed in, a path that cannot be made relative does not throw, and the
    // report falls back to the path as given.
    std::filesystem::path relative =
        std::filesystem::relative(mapFile, eng::Resources::Root(), error);
    report.file = error ? mapFile.string() : relative.generic_string();

    std::ifstream stream(mapFile, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    std::string problem = "cannot be read";
    // A file that will not open skips the parser and becomes a discarded value, the same mark a
    // failed parse is tested by below. One check then covers both, and the message keeps its first
    // text, "cannot be read".
    eng::Json map =
        stream ? eng::ParseJson(text.str(), problem) : eng::Json(eng::Json::value_t::discarded);
    if (map.is_discarded()) {
        report.errors.push_back(report.file + ": " + problem);
        return report;
    }
    TiledLevelLoader::Result converted = TiledLevelLoader::Convert(map, report.file);
    // Conversion can report errors and still yield a tree. The build then goes on, so one pass
    // shows the problems of both steps.
    report.errors = std::move(converted.errors);
    if (!converted.tree) {
        return report;
    }
    // Build the template inactive in a scratch world: every field is read and checked, but no
    // game behaviour wakes up.
    (*converted.tree)["active"] = false;
    eng::Log::ClearCaptured();
    {
        // The world lives only inside this block, so the log and the tree have to be read before
        // it closes. Only strings leave it.
        eng::World scratch;
        eng::GameObject* root =
            eng::SceneIO::ReadTree(scratch, *converted.tree, nullptr, report.file);
        for (std::string& line : ErrorsLoggedSince(0)) {
            report.errors.push_back(std::move(line));
        }
        // Without a root there is nothing to walk, but the errors logged on the way are already in
        // the report.
        if (root != nullptr) {
            CheckElements(*root, report.file, report.errors);
        }
    }
    return report;
}

std::vector<LevelValidator::Report> LevelValidator::ValidateAll() {
    std::vector<std::filesystem::path> files;
    std::filesystem::path levels = eng::Resources::Root() / "levels";
    std::error_code error;
    // The error code keeps a missing folder from throwing: the loop does not run, the list stays
    // empty, and Run reports that no maps were found.
    for (auto it = std::filesystem::recursive_directory_iterator(levels, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file() && it->path().extension() == ".tmj") {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the output the same from run to
    // run.
    std::sort(files.begin(), files.end());
    std::vector<Report> reports;
    for (const auto& file : files) {
        reports.push_back(ValidateFile(file));
    }
    return reports;
}

// With 12 maps of which 2 have errors, the last line reads "12 level maps checked, 2 broken" and
// the result is 2.
int LevelValidator::Run(std::ostream& out) {
    std::vector<Report> reports = ValidateAll();
    int broken = 0;
    for (const Report& report : reports) {
        if (report.errors.empty()) {
            out << "ok     " << report.file << "\n";
            continue;
        }
        ++broken;
        out << "BROKEN " << report.file << "\n";
        for (const std::string& line : report.errors) {
            out << "  " << line << "\n";
        }
    }
    out << reports.size() << " level maps checked, " << broken << " broken\n";
    // No maps at all would leave the count at 0, the same as every map passing, so this case
    // returns 1 instead.
    if (reports.empty()) {
        out << "no level maps found under " << (eng::Resources::Root() / "levels").string() << "\n";
        return 1;
    }
    return broken;
}

}  // namespace tovarra
