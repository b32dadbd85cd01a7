/*
 * Fills the ids and share texts of the device services from a settings JSON, each found two levels
 * down by group and key. Load gives up only when the whole file is unusable; otherwise each text
 * is read on its own.
 */
#include "services/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/JsonAccess.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace tovarra {
namespace {

std::string ReadText(const eng::Json& settings, std::string_view group, std::string_view key) {
    const std::string groupKey(group);
    const std::string textKey(key);
    // Checked from the outside in, because operator[] on a const JSON object requires the key to
    // exist. An empty text counts as missing.
    if (settings.contains(groupKey) && settings[groupKey].is_object() &&
        settings[groupKey].contains(textKey) && settings[groupKey][textKey].is_string() &&
        !settings[groupKey][textKey].get<std::string>().empty()) {
        return settings[groupKey][textKey].get<std::string>();
    }
    eng::Log::Error("{}: \"{}\": no text \"{}\"", ServiceSettings::kFile, group, key);
    return {};
}

}  // namespace

ServiceSettings ServiceSettings::Load() {
    const eng::Json* settings = eng::Resources::LoadJson(kFile);
    // Stopping here logs one error for the file instead of one for each text.
    if (settings == nullptr || !settings->is_object()) {
        eng::Log::Error("{}: missing or not an object; consent, reminders and sharing stay off",
                        kFile);
        return {};
    }
    return ServiceSettings{
        .consentProviderId = ReadText(*settings, "consent", "providerId"),
        .channelId = ReadText(*settings, "notifications", "channelId"),
        .channelName = ReadText(*settings, "notifications", "channelName"),
        .shareTitle = ReadText(*settings, "share", "title"),
        .shareDescription = ReadText(*settings, "share", "description"),
        .shareLink = ReadText(*settings, "share", "link"),
    };
}

}  // namespace tovarra
