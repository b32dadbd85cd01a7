#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// A decoded sound: mono 16-bit samples. Clips are shared and never change, so a backend may
// keep what it derives from one for as long as it holds the pointer.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Seconds.
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

    // A generated sound by name ("jump", "menu_theme"), read once and cached. A missing or
    // unreadable file is logged once and gives nullptr.
    static AudioClipPtr Load(std::string_view name);
    // The same without the log line; `problem` says why nothing was found.
    static AudioClipPtr TryLoad(std::string_view name, std::string& problem);

    // The folder the names are looked up in; the build's generated sounds by default.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();
    static void ClearCache();

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
};

// Content files name clips by their sound name.
template <>
struct FieldCodec<AudioClipPtr> {
    static void Write(const AudioClipPtr& clip, Json& out, Archive&);
    static bool Read(const Json& j, AudioClipPtr& clip, Archive& archive);
};

}  // namespace eng
