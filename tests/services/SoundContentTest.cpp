/*
 * Scans the game's shipped content for sound names and checks that each one can be loaded. JSON
 * files under the prefabs, scenes and levels folders are parsed and walked recursively, and each
 * sound reference is kept with its file and field so that a failure points at the place to mend. A
 * second test parses the default sound registry, expects no errors in the log, and checks that the
 * required names, music tracks and clip pools are filled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClip.h"
#include "services/SFX.h"
#include "services/SoundPrefab.h"

namespace tovarra {
namespace {

namespace fs = std::filesystem;

// One mention of a sound in the content: the file relative to the resources root, the path of the
// field inside it, and the clip's name, which may be empty.
struct ClipUse {
    std::string file;
    std::string field;
    std::string clip;
};

// Fields that name a sound: "clip", "...Clip(s)", "sfx", "...SFX(s)". Prefabs, scenes and the
// level maps' field overrides are all scanned.
bool NamesASound(std::string_view key) {
    auto endsWith = [&key](std::string_view end) { return key.ends_with(end); };
    // The comparison is case-sensitive. A field "clips" does not match, so Collect walks into its
    // entries and finds the "clip" field of each; "winClips" does match and is read as a list of
    // names.
    return key == "clip" || key == "sfx" || endsWith("Clip") || endsWith("Clips") ||
           endsWith("SFX") || endsWith("SFXs");
}

// A Tiled property that overrides a prefab field: {"name": "Door.openSFX", "value": "..."}.
bool IsSoundOverride(const eng::Json& json) {
    if (!json.contains("name") || !json.contains("value") || !json["name"].is_string() ||
        !json["value"].is_string()) {
        return false;
    }
    const std::string& name = json["name"].get_ref<const std::string&>();
    const std::size_t dot = name.rfind('.');
    // Only the part after the last dot counts: "Door.openSFX" has it at index 4, so "openSFX" is
    // tested. The view points into the string held by the JSON value, so nothing is copied.
    return NamesASound(dot == std::string::npos ? name : std::string_view(name).substr(dot + 1));
}

// Walks the JSON depth first and appends what it finds to uses. The path grows with ".key" for
// object members and "[i]" for array items, so a clip in the second object of a list reads like
// ".objects[1].clip". An object that is a sound override is recorded as a whole and not searched
// any further.
void Collect(const eng::Json& json, const std::string& file, const std::string& path,
             std::vector<ClipUse>& uses) {
    if (json.is_object() && IsSoundOverride(json)) {
        uses.push_back(
            {file, path + "." + json["name"].get<std::string>(), json["value"].get<std::string>()});
    } else if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            const std::string where = path + "." + key;
            if (NamesASound(key) && value.is_string()) {
                uses.push_back({file, where, value.get<std::string>()});
            } else if (NamesASound(key) && value.is_array()) {
                // All names in one list share the field's path, without an index. Items that are
                // not strings are passed over.
                for (const eng::Json& item : value) {
                    if (item.is_string()) {
                        uses.push_back({file, where, item.get<std::string>()});
                    }
                }
            } else {
                // Also reached by a sound field that holds an object; a number, boolean or null
                // matches no branch in the next call and ends the walk there.
                Collect(value, file, where, uses);
            }
        }
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i) {
            Collect(json[i], file, path + "[" + std::to_string(i) + "]", uses);
        }
    }
}

std::vector<ClipUse> ClipsNamedUnder(const fs::path& folder) {
    std::vector<ClipUse> uses;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json" && entry.path().extension() != ".tmj") {
            continue;
        }
        std::ifstream in(entry.path());
        // With exceptions switched off, a broken file yields a discarded value. The check then
        // fails with the file's path, and Collect finds neither object nor array in it, so the
        // scan goes on to the next file.
        eng::Json json = eng::Json::parse(in, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << entry.path();
        Collect(json, fs::relative(entry.path(), eng::Resources::Root()).string(), "", uses);
    }
    return uses;
}

TEST(SoundContentTest, EveryClipThatContentNamesIsAGeneratedSound) {
    std::vector<ClipUse> uses = ClipsNamedUnder(eng::Resources::Root() / "prefabs");
    std::vector<ClipUse> scenes = ClipsNamedUnder(eng::Resources::Root() / "scenes");
    uses.insert(uses.end(), scenes.begin(), scenes.end());
    std::vector<ClipUse> levels = ClipsNamedUnder(eng::Resources::Root() / "levels");
    uses.insert(uses.end(), levels.begin(), levels.end());
    // Without a minimum, a moved folder or renamed fields would leave the list almost empty and
    // the loop below would pass without checking much.
    ASSERT_GT(uses.size(), 20u) << "the scan found too few clip names to be looking right";
    for (const ClipUse& use : uses) {
        if (use.clip.empty()) {
            continue;  // a deliberately silent slot
        }
        std::string problem;
        EXPECT_TRUE(eng::AudioClip::TryLoad(use.clip, problem))
            << use.file << " " << use.field << ": '" << use.clip << "': " << problem;
    }
}

TEST(SoundContentTest, TheRegistryLoadsCleanlyAndCoversEveryNameTheGameUses) {
    // The captured log is shared, so lines from earlier tests have to go before the registry is
    // parsed, or their errors would be counted here.
    eng::Log::ClearCaptured();
    auto prefab = SoundPrefab::Parse(*eng::Resources::LoadJson(SoundPrefab::kDefaultPath),
                                     std::string(SoundPrefab::kDefaultPath));
    for (const eng::LogLine& line : eng::Log::Captured()) {
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
    }
    for (SFX name :
         {SFX::clickSFX, SFX::theme, SFX::menutheme, SFX::popUpOpen, SFX::popUpClose, SFX::openGame,
          SFX::firework, SFX::clap, SFX::purchase, SFX::correct, SFX::wrong}) {
        EXPECT_TRUE(prefab->GetClip(name)) << SFXName(name) << " has no clip";
    }
    // A set counts distinct names, so one track listed for several level bands counts once towards
    // the three that are needed.
    std::set<std::string> tracks;
    for (const eng::AudioClipPtr& track : prefab->gameBackGroundMusics) {
        tracks.insert(track->name());
    }
    EXPECT_GE(tracks.size(), 3u) << "the music should change audibly between level bands";
    for (const auto* pool :
         {&prefab->coinClips, &prefab->coinDestroyClips, &prefab->killClips, &prefab->winClips,
          &prefab->smallWinClips, &prefab->loseClips, &prefab->levelUps}) {
        EXPECT_FALSE(pool->empty());
    }
}

}  // namespace
}  // namespace tovarra
