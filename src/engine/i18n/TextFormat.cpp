/*
 * Expands numbered placeholders in one left-to-right pass; argument text is appended without being
 * scanned, so braces inside it stay as they are.
 */
#include "engine/i18n/TextFormat.h"

#include <cctype>

namespace eng {

std::string FormatPlaceholders(std::string_view pattern, std::span<const std::string> arguments) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Checked before placeholders, so "{{0}}" gives the literal text "{0}" and not an
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out.push_back(c);
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        std::size_t close = i + 1;
        while (close < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[close]))) {
            ++close;
        }
        // Allows one to three digits: in "{123}" close - i is 4, while "{1234}" gives 5 and stays
        // literal, so std::stoul below cannot overflow.
        const bool isPlaceholder =
            close > i + 1 && close < pattern.size() && pattern[close] == '}' && close - i <= 4;
        if (!isPlaceholder) {
            out.push_back(c);
            continue;
        }
        std::size_t index = std::stoul(std::string(pattern.substr(i + 1, close - i - 1)));
        if (index < arguments.size()) {
            out += arguments[index];
        } else {
            out.append(pattern.substr(i, close - i + 1));
        }
        i = close;
    }
    return out;
}

}  // namespace eng
