/*
 * Reads the project settings JSON and applies it to the global layer and tag tables. Load first
 * puts both tables back to their defaults, then reads and parses the text, and hands a usable
 * object to Apply, which passes each field to its own helper. The helpers log and count broken
 * entries and carry on with the rest. A file that cannot be used at all goes through Refuse, which
 * logs the reason and keeps it for LastProblem.
 */
#include "app/ProjectSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/JsonLimits.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tags.h"

namespace tovarra {
namespace {

// The whole text must be one decimal index in range. "8" gives 8; "8a" is refused because parsing
// stops before the end, " 8" because from_chars skips no spaces, and "-1" because it is negative.
std::optional<int> ParseLayerIndex(std::string_view text) {
    int index = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc{} || end != text.data() + text.size() || index < 0 ||
        index >= eng::kLayerCount) {
        return std::nullopt;
    }
    return index;
}

// A layer in a collision pair may be given by name or by index.
std::optional<int> ResolveLayer(const eng::Json& value) {
    if (value.is_number_integer()) {
        int index = value.get<int>();
        return index >= 0 && index < eng::kLayerCount ? std::optional<int>(index) : std::nullopt;
    }
    if (value.is_string()) {
        // A negative result means no layer has that name, so names set by the same file must
        // already be in place when pairs are resolved.
        int index = eng::Layers::NameToLayer(value.get_ref<const std::string&>());
        return index >= 0 ? std::optional<int>(index) : std::nullopt;
    }
    return std::nullopt;
}

// Returns how many entries were skipped. A field of the wrong kind counts as one, whatever it
// holds, and changes no name.
int ApplyLayerNames(const eng::Json& layers, std::string_view fileName) {
    if (!layers.is_object()) {
        eng::Log::Error("{}: field 'layers' is not an object of index: name", fileName);
        return 1;
    }
    int skipped = 0;
    for (const auto& [key, name] : layers.items()) {
        std::optional<int> index = ParseLayerIndex(key);
        // The key is text even though it stands for a number, since JSON object keys are strings.
        if (!index || !name.is_string()) {
            eng::Log::Error("{}: layer entry '{}': {} is not an index 0-31 with a name", fileName,
                            eng::QuoteShortText(key), eng::QuoteShort(name));
            ++skipped;
            continue;
        }
        eng::Layers::SetName(*index, name.get<std::string>());
    }
    return skipped;
}

// Gathers the good names first and declares them in a single call, so one broken entry does not
// cost the others. An empty string counts as broken.
int ApplyTags(const eng::Json& tags, std::string_view fileName) {
    if (!tags.is_array()) {
        eng::Log::Error("{}: field 'tags' is not an array of tag names", fileName);
        return 1;
    }
    std::vector<std::string> names;
    int skipped = 0;
    for (const eng::Json& tag : tags) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
            eng::Log::Error("{}: 'tags' entry {} is not a tag name", fileName,
                            eng::QuoteShort(tag));
            ++skipped;
            continue;
        }
        names.push_back(tag.get<std::string>());
    }
    // Also reached with an empty list, when the array is empty or none of its entries was usable.
    eng::Tags::Declare(names);
    return skipped;
}

int ApplyNonColliding(const eng::Json& pairs, std::string_view fileName) {
    if (!pairs.is_array()) {
        eng::Log::Error("{}: field 'nonColliding' is not an array of layer pairs", fileName);
        return 1;
    }
    int skipped = 0;
    for (const eng::Json& pair : pairs) {
        // The shape is checked before indexing, so pair[0] and pair[1] are read only from an array
        // of exactly two.
        std::optional<int> first =
            pair.is_array() && pair.size() == 2 ? ResolveLayer(pair[0]) : std::nullopt;
        // Left empty when the first layer is unknown, which lets the single test below cover a
        // wrong shape and either unknown layer.
        std::optional<int> second = first ? ResolveLayer(pair[1]) : std::nullopt;
        if (!second) {
            eng::Log::Error("{}: 'nonColliding' entry {} is not a pair of known layers", fileName,
                            eng::QuoteShort(pair));
            ++skipped;
            continue;
        }
        eng::Layers::SetCollides(*first, *second, false);
    }
    return skipped;
}

// One string shared by Refuse, Load and LastProblem. LastProblem hands out a reference to it, so a
// caller who needs the text past the next Load must copy it.
std::string& Problem() {
    static std::string problem;
    return problem;
}

// Returns false so that Load can end with it in one statement. The text is logged before it is
// moved away.
bool Refuse(std::string problem) {
    eng::Log::Error("{}; using the default layers", problem);
    Problem() = std::move(problem);
    return false;
}

}  // namespace

const std::string& ProjectSettings::LastProblem() {
    return Problem();
}

bool ProjectSettings::Load(std::string_view relativePath) {
    // Resetting comes before the file is looked at, so each early return below leaves plain
    // defaults and a second Load inherits nothing from the first.
    eng::Layers::ResetToDefaults();
    eng::Tags::ResetToDefaults();
    Problem().clear();
    const std::optional<std::string> text = eng::Resources::LoadText(relativePath);
    if (!text) {
        return Refuse(fmt::format("{}: file not found under {}", relativePath,
                                  eng::Resources::Root().string()));
    }
    std::string problem;
    const eng::Json settings = eng::ParseJson(*text, problem);
    if (settings.is_discarded()) {
        return Refuse(fmt::format("{}: {}", relativePath, problem));
    }
    if (!settings.is_object()) {
        return Refuse(fmt::format("{}: not a JSON object", relativePath));
    }
    // The count of skipped entries is dropped here: a file with some broken entries still counts
    // as loaded.
    Apply(settings, relativePath);
    return true;
}

// Works on top of the current tables without resetting them. A missing field is no error and adds
// nothing; one bad layer entry plus a 'tags' field that is not an array returns 2.
int ProjectSettings::Apply(const eng::Json& settings, std::string_view fileName) {
    int skipped = 0;
    // Names first, so the pairs may use them.
    if (auto layers = settings.find("layers"); layers != settings.end()) {
        skipped += ApplyLayerNames(*layers, fileName);
    }
    if (auto tags = settings.find("tags"); tags != settings.end()) {
        skipped += ApplyTags(*tags, fileName);
    }
    if (auto pairs = settings.find("nonColliding"); pairs != settings.end()) {
        skipped += ApplyNonColliding(*pairs, fileName);
    }
    return skipped;
}

}  // namespace tovarra
