/*
 * Builds the address of an application's store page and passes it to MasterControl to open. Both
 * ways in meet in PageOf, which checks the id, reads the store address from the settings and
 * appends the encoded id; OwnPage only fetches this game's id first. A failed step gives an empty
 * optional, and the open functions then return false without calling the system.
 */
#include "services/StoreLink.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "services/MasterControl.h"

namespace tovarra {
namespace {

std::string SettingText(const char* field) {
    const eng::Json* settings = eng::Resources::LoadJson(StoreLink::kSettingsFile);
    // The tests run in this order because each needs the one before it; only a present text field
    // reaches the lookup below.
    if (settings == nullptr || !settings->is_object() || !settings->contains(field) ||
        !(*settings)[field].is_string()) {
        eng::Log::Error("{}: no text \"{}\"; no store page opens", StoreLink::kSettingsFile, field);
        return {};
    }
    return (*settings)[field].get<std::string>();
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

// Stricter than IsUnreserved: '-' and '~' are refused here, so "my-app" is not an id.
bool StoreLink::IsApplicationId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) {
        return false;
    }
    for (const char ch : id) {
        const auto c = static_cast<unsigned char>(ch);
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::string StoreLink::PercentEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Without the cast a byte above 0x7F could be negative and print as more than two hex
        // digits. Each byte is escaped by itself: a space gives "%20", and a two-byte UTF-8 letter
        // gives two escapes.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned>(c));
        }
    }
    return encoded;
}

std::optional<std::string> StoreLink::PageOf(std::string_view id) {
    if (!IsApplicationId(id)) {
        // The id may be anything a remote file held: say how long it was, never echo it.
        eng::Log::Warn(
            "StoreLink: refused an application id of {} characters that is not "
            "letters, digits, '.' and '_' (at most {})",
            id.size(), kMaxIdLength);
        return std::nullopt;
    }
    const std::string store = SettingText("storeAddress");
    if (store.empty()) {
        return std::nullopt;
    }
    // Nothing is put between the two parts, so the setting must hold everything up to the id.
    return store + PercentEncode(id);
}

std::optional<std::string> StoreLink::OwnPage() {
    const std::string own = SettingText("applicationId");
    if (own.empty()) {
        return std::nullopt;
    }
    return PageOf(own);
}

bool StoreLink::OpenPageOf(std::string_view id) {
    const std::optional<std::string> page = PageOf(id);
    return page && MasterControl::OpenURL(*page);
}

bool StoreLink::OpenOwnPage() {
    const std::optional<std::string> page = OwnPage();
    return page && MasterControl::OpenURL(*page);
}

}  // namespace tovarra
