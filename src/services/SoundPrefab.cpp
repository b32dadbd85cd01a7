/*
 * Builds the sound registry from JSON and answers clip lookups in it, and lets other assets save
 * and load a registry by its path. Load hands Parse to the shared asset loader; Parse fills the
 * named clips first and then each pool, passing one ContentReader through so that problems are
 * reported under the same file name. A bad entry is reported and left out, so the result is a
 * registry with fewer clips rather than a failure. The getters load nothing: they return a clip
 * the registry already holds, or null.
 */
#include "services/SoundPrefab.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SharedJsonAsset.h"
#include "engine/anim/ContentReader.h"

namespace tovarra {
namespace {

eng::AudioClipPtr PickFrom(const std::vector<eng::AudioClipPtr>& pool, eng::Random& random) {
    return pool.empty() ? nullptr : random.Pick(pool);
}

// A named clip, or null with the reason logged against the field that named it.
eng::AudioClipPtr ReadClip(const eng::Json& value, std::string_view where,
                           eng::ContentReader& reader) {
    // The type is checked first because get_ref throws on a value that is not a string.
    if (!value.is_string()) {
        reader.Error(where, "expected a sound name");
        return nullptr;
    }
    std::string problem;
    eng::AudioClipPtr clip = eng::AudioClip::TryLoad(value.get_ref<const std::string&>(), problem);
    if (!clip) {
        reader.Error(where, "sound '" + value.get<std::string>() + "' is missing: " + problem);
    }
    return clip;
}

}  // namespace

std::shared_ptr<const SoundPrefab> SoundPrefab::Load(std::string_view path) {
    return eng::LoadSharedJsonAsset<SoundPrefab>(path, &SoundPrefab::Parse);
}

std::shared_ptr<const SoundPrefab> SoundPrefab::Parse(const eng::Json& json, std::string file) {
    // file_ is set before the reader is built from it, so the messages can carry the file name.
    auto prefab = std::make_shared<SoundPrefab>();
    prefab->file_ = std::move(file);
    eng::ContentReader reader(prefab->file_);
    if (!json.is_object()) {
        // The result here is an empty registry, not null: lookups work on it and find no clip.
        reader.Error("top level", "expected an object");
        return prefab;
    }
    prefab->ParseRegistry(json, reader);
    prefab->gameBackGroundMusics = ParsePool(json, "gameBackGroundMusics", reader);
    prefab->coinClips = ParsePool(json, "coinClips", reader);
    prefab->coinDestroyClips = ParsePool(json, "coinDestroyClips", reader);
    prefab->killClips = ParsePool(json, "killClips", reader);
    prefab->winClips = ParsePool(json, "winClips", reader);
    prefab->smallWinClips = ParsePool(json, "smallWinClips", reader);
    prefab->loseClips = ParsePool(json, "loseClips", reader);
    prefab->levelUps = ParsePool(json, "levelUps", reader);
    return prefab;
}

void SoundPrefab::ParseRegistry(const eng::Json& json, eng::ContentReader& reader) {
    const eng::Json& list = reader.Array(json, "clips", "top level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The index is the entry's place in the file, not in `clips`. If clips[1] is skipped,
        // clips[2] lands at index 1 but is still reported as clips[2].
        std::string where = "clips[" + std::to_string(i) + "]";
        std::string nameText = reader.Text(list[i], "name", "", where);
        std::optional<SFX> name = ParseSFX(nameText);
        if (!name) {
            reader.Error(where + ".name", "unknown sound name \"" + nameText + "\"");
            continue;
        }
        // A const lookup of a missing key is undefined in nlohmann::json, so the entry must be an
        // object that has the key before it is indexed.
        const eng::Json* clipName =
            list[i].is_object() && list[i].contains("clip") ? &list[i]["clip"] : nullptr;
        if (clipName == nullptr) {
            reader.Error(where + ".clip", "missing");
            continue;
        }
        // ReadClip has already logged why a clip is null. Appending keeps the file's order, which
        // GetClip relies on to let later entries win.
        if (eng::AudioClipPtr clip = ReadClip(*clipName, where + ".clip", reader)) {
            clips.push_back(Sound{std::move(clip), *name});
        }
    }
}

// Clips that load close up over those that do not: with three entries and a bad second one, the
// third ends at index 1. GetKillClip counts in these closed-up positions.
std::vector<eng::AudioClipPtr> SoundPrefab::ParsePool(const eng::Json& json, std::string_view key,
                                                      eng::ContentReader& reader) {
    std::vector<eng::AudioClipPtr> pool;
    const eng::Json& list = reader.Array(json, key, "top level");
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (eng::AudioClipPtr clip = ReadClip(list[i], where, reader)) {
            pool.push_back(std::move(clip));
        }
    }
    return pool;
}

eng::AudioClipPtr SoundPrefab::GetClip(SFX name) const {
    // Walking from the back makes the first match the last entry appended: with two entries of one
    // name at 0 and 2, the one at 2 is returned.
    for (auto it = clips.rbegin(); it != clips.rend(); ++it) {
        if (it->name == name) {
            return it->clip;
        }
    }
    return nullptr;
}

eng::AudioClipPtr SoundPrefab::GetKillClip(int index) const {
    // The size is cast to int to keep the comparison signed, and a negative index is stopped here
    // before the cast below would turn it into a huge one.
    if (index < 0 || index >= static_cast<int>(killClips.size())) {
        return nullptr;
    }
    return killClips[static_cast<std::size_t>(index)];
}

eng::AudioClipPtr SoundPrefab::GetWinClip(eng::Random& random) const {
    return PickFrom(winClips, random);
}

eng::AudioClipPtr SoundPrefab::GetSmallWinClip(eng::Random& random) const {
    return PickFrom(smallWinClips, random);
}

eng::AudioClipPtr SoundPrefab::GetLevelUpClip(eng::Random& random) const {
    return PickFrom(levelUps, random);
}

eng::AudioClipPtr SoundPrefab::GetLoseClip(eng::Random& random) const {
    return PickFrom(loseClips, random);
}

eng::AudioClipPtr SoundPrefab::GetCoinClip(eng::Random& random) const {
    return PickFrom(coinClips, random);
}

eng::AudioClipPtr SoundPrefab::GetCoinDestroyClip(eng::Random& random) const {
    return PickFrom(coinDestroyClips, random);
}

}  // namespace tovarra

void eng::FieldCodec<std::shared_ptr<const tovarra::SoundPrefab>>::Write(
    const std::shared_ptr<const tovarra::SoundPrefab>& prefab, Json& out, Archive&) {
    // Only the path is written; the clips stay in the registry's own file. Null is written as JSON
    // null, which Read turns back into null.
    out = prefab ? Json(prefab->file()) : Json(nullptr);
}

bool eng::FieldCodec<std::shared_ptr<const tovarra::SoundPrefab>>::Read(
    const Json& j, std::shared_ptr<const tovarra::SoundPrefab>& prefab, Archive& archive) {
    if (j.is_null()) {
        prefab = nullptr;
        return true;
    }
    if (!j.is_string()) {
        return false;
    }
    prefab = tovarra::SoundPrefab::Load(j.get_ref<const std::string&>());
    // A path that cannot be loaded is reported but still counts as read, leaving the field null.
    // False is kept for a value of the wrong type, which leaves the field as it was.
    if (!prefab) {
        archive.ReportError("soundPrefab", "names no readable sound registry");
    }
    return true;
}
