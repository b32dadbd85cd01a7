#pragma once

#include <string>
#include <string_view>

#include "core/Signal.h"

namespace tovarra {

// Stand-in for the localization service: texts come from assets/i18n/<language>.json, a table
// keyed like "/Group/Key"; a missing entry gives the caller's fallback.
class Localization {
public:
    static std::string Get(std::string_view key, std::string_view fallback);
    // The text for `key`, or the key itself when there is none.
    static std::string Get(std::string_view key);
    static void SetLanguage(std::string code);
    static const std::string& language();
    static Signal<>& onLanguageChanged();
};

}  // namespace tovarra
