#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace eng {

// JSON from outside (content files, driver lines, remote configuration) is read through here.
// Real documents nest a handful of levels; a hostile one nested thousands deep would overflow
// the stack in the parser or in whatever walks the value afterwards, so it is refused first.
inline constexpr int kMaxJsonDepth = 256;
// Error texts quote at most this many characters of a value.
inline constexpr std::size_t kMaxQuotedChars = 48;

// The deepest nesting of arrays and objects in `text`, ignoring brackets inside strings.
int JsonNestingDepth(std::string_view text);

// Parses `text`; on failure returns a discarded value and sets `error` to the reason
// ("not valid JSON", or that it nests deeper than kMaxJsonDepth).
nlohmann::json ParseJson(std::string_view text, std::string& error);

// The value as JSON text, cut to kMaxQuotedChars with "..." when longer.
std::string QuoteShort(const nlohmann::json& value);
std::string QuoteShortText(std::string_view text);

}  // namespace eng
