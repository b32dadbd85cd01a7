#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"
#include "engine/audio/AudioClip.h"
#include "services/Sound.h"

namespace eng {
class ContentReader;
class Random;
}  // namespace eng

namespace tovarra {

// The sound registry asset: which clip each SFX name plays, the level music tracks and the pools
// that jingles are picked from. Clips are loaded once, when the asset is read.
class SoundPrefab {
public:
    static constexpr std::string_view kDefaultPath = "sounds/SoundPrefab.json";

    std::vector<Sound> clips;
    std::vector<eng::AudioClipPtr> gameBackGroundMusics;
    std::vector<eng::AudioClipPtr> coinClips;
    std::vector<eng::AudioClipPtr> coinDestroyClips;
    std::vector<eng::AudioClipPtr> killClips;
    std::vector<eng::AudioClipPtr> winClips;
    std::vector<eng::AudioClipPtr> smallWinClips;
    std::vector<eng::AudioClipPtr> loseClips;
    std::vector<eng::AudioClipPtr> levelUps;

    // Shared while anything holds it; null when the file cannot be read.
    static std::shared_ptr<const SoundPrefab> Load(std::string_view path);
    // Every problem is logged with the file and the field; broken entries are left out.
    static std::shared_ptr<const SoundPrefab> Parse(const eng::Json& json, std::string file);

    const std::string& file() const { return file_; }

    // The later of two entries with the same name wins, so an override can be appended.
    eng::AudioClipPtr GetClip(SFX name) const;
    // Null when the index is outside the pool.
    eng::AudioClipPtr GetKillClip(int index) const;
    eng::AudioClipPtr GetWinClip(eng::Random& random) const;
    eng::AudioClipPtr GetSmallWinClip(eng::Random& random) const;
    eng::AudioClipPtr GetLevelUpClip(eng::Random& random) const;
    eng::AudioClipPtr GetLoseClip(eng::Random& random) const;
    eng::AudioClipPtr GetCoinClip(eng::Random& random) const;
    eng::AudioClipPtr GetCoinDestroyClip(eng::Random& random) const;

private:
    void ParseRegistry(const eng::Json& json, eng::ContentReader& reader);
    static std::vector<eng::AudioClipPtr> ParsePool(const eng::Json& json, std::string_view key,
                                                    eng::ContentReader& reader);

    std::string file_;
};

}  // namespace tovarra

// Content names the registry by its asset path.
template <>
struct eng::FieldCodec<std::shared_ptr<const tovarra::SoundPrefab>> {
    static void Write(const std::shared_ptr<const tovarra::SoundPrefab>& prefab, Json& out,
                      Archive&);
    static bool Read(const Json& j, std::shared_ptr<const tovarra::SoundPrefab>& prefab,
                     Archive& archive);
};
