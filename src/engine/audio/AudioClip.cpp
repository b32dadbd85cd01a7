/*
 * Finds sounds by name in one folder, decodes them and keeps each result, hit or miss, in a cache
 * shared by the whole process. TryLoad strips the extension and asks the cache first; ReadClip
 * goes to the disk only for a name the cache lacks. Load and the JSON codec both go through
 * TryLoad and differ in when they log. Nothing here locks, so calls must not overlap between
 * threads.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/audio/WavReader.h"

namespace eng {
namespace {

struct ClipCache {
    std::filesystem::path folder = std::filesystem::path(TOVARRA_GENERATED_DIR) / "sounds";
    // Misses are remembered too, so a missing sound is looked for (and logged) once.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    // Filled only for names whose clip is null, so a repeated miss can give its reason again.
    std::map<std::string, std::string, std::less<>> problems;
};

ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

// Lets "jump" and "jump.wav" share one cache entry. A bare ".wav" comes back unchanged.
std::string_view WithoutExtension(std::string_view name) {
    constexpr std::string_view kExtension = ".wav";
    if (name.size() > kExtension.size() &&
        name.substr(name.size() - kExtension.size()) == kExtension) {
        name.remove_suffix(kExtension.size());
    }
    return name;
}

// Subfolders such as "ui/click" pass; "../x", "a..b", "/x" and the empty name do not.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/';
}

AudioClipPtr ReadClip(std::string_view name, std::string& problem) {
    if (!IsPlainName(name)) {
        problem = "not a sound name";
        return nullptr;
    }
    std::filesystem::path path = Cache().folder / (std::string(name) + ".wav");
    // Opened at the end, so tellg gives the file size; seekg then goes back to the start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        problem = "no file " + path.string();
        return nullptr;
    }
    // In one read: the sounds are megabytes, and a character at a time was most of a start-up.
    const std::streamoff length = file.tellg();
    std::vector<uint8_t> bytes(length > 0 ? static_cast<std::size_t>(length) : 0);
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()))) {
        problem = "cannot read " + path.string();
        return nullptr;
    }
    std::string error;
    std::optional<PcmSound> sound = ReadWav(bytes, error);
    if (!sound) {
        problem = path.string() + ": " + error;
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::string(name), std::move(sound->samples),
                                             sound->sampleRate);
}

}  // namespace

// length() divides by the sample rate, so a rate of zero or less is replaced here.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

AudioClipPtr AudioClip::TryLoad(std::string_view requested, std::string& problem) {
    std::string_view name = WithoutExtension(requested);
    ClipCache& cache = Cache();
    if (auto it = cache.clips.find(name); it != cache.clips.end()) {
        problem = it->second ? std::string() : cache.problems[std::string(name)];
        return it->second;
    }
    AudioClipPtr clip = ReadClip(name, problem);
    cache.clips.emplace(std::string(name), clip);
    if (!clip) {
        cache.problems[std::string(name)] = problem;
    }
    return clip;
}

AudioClipPtr AudioClip::Load(std::string_view name) {
    // Asked before TryLoad, which enters the name in the cache whether or not the sound is found.
    const bool seenBefore = Cache().clips.contains(WithoutExtension(name));
    std::string problem;
    AudioClipPtr clip = TryLoad(name, problem);
    if (!clip && !seenBefore) {
        Log::Error("Sound '{}' is missing: {}", name, problem);
    }
    return clip;
}

// Entries are keyed by name without the folder, so old ones would answer for the new folder if
// they stayed.
void AudioClip::SetFolder(std::filesystem::path folder) {
    Cache().folder = std::move(folder);
    ClearCache();
}

std::filesystem::path AudioClip::Folder() {
    return Cache().folder;
}

void AudioClip::ClearCache() {
    Cache().clips.clear();
    Cache().problems.clear();
}

void FieldCodec<AudioClipPtr>::Write(const AudioClipPtr& clip, Json& out, Archive&) {
    out = clip ? Json(clip->name()) : Json(nullptr);
}

// A missing sound still counts as read: the field becomes null and the reason is logged each time.
// Only a value that is neither null nor a string gives false.
bool FieldCodec<AudioClipPtr>::Read(const Json& j, AudioClipPtr& clip, Archive& archive) {
    if (j.is_null()) {
        clip = nullptr;
        return true;
    }
    if (!j.is_string()) {
        return false;
    }
    std::string problem;
    clip = AudioClip::TryLoad(j.get_ref<const std::string&>(), problem);
    if (!clip) {
        Log::Error("{}: sound '{}' is missing: {}", archive.context(),
                   j.get_ref<const std::string&>(), problem);
    }
    return true;
}

}  // namespace eng
