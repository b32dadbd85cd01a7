/*
 * ParseJson scans the raw text with JsonNestingDepth, a loop without recursion, and starts the
 * parser only when the depth is within the limit, while the quoting functions cut values down by
 * bytes for messages.
 */
#include "engine/JsonLimits.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace eng {

int JsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                // Stray closers stop at zero, so "]][" still counts 1 for its last bracket.
                depth = std::max(0, depth - 1);
                break;
            default:
                break;
        }
    }
    return deepest;
}

nlohmann::json ParseJson(std::string_view text, std::string& error) {
    error.clear();
    if (const int depth = JsonNestingDepth(text); depth > kMaxJsonDepth) {
        error = fmt::format("nested {} levels deep; at most {} are read", depth, kMaxJsonDepth);
        return nlohmann::json::value_t::discarded;
    }
    // With exceptions off, bad input comes back as a discarded value instead of a throw.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
    }
    return value;
}

std::string QuoteShortText(std::string_view text) {
    if (text.size() <= kMaxQuotedChars) {
        return std::string(text);
    }
    return std::string(text.substr(0, kMaxQuotedChars)) + "...";
}

std::string QuoteShort(const nlohmann::json& value) {
    if (value.is_string()) {
        // Cut before dumping: a megabyte of text need not be copied to show its start.
        const auto& text = value.get_ref<const std::string&>();
        const bool cut = text.size() > kMaxQuotedChars;
        const std::string shown =
            nlohmann::json(cut ? text.substr(0, kMaxQuotedChars) : text).dump();
        // The limit counts the text before quoting: 60 plain letters give 48, two quotes and three
        // dots, 53 in all.
        return cut ? shown + "..." : shown;
    }
    // A long array or object is cut mid-way, so the result is for reading, not parsing.
    return QuoteShortText(value.dump());
}

}  // namespace eng
