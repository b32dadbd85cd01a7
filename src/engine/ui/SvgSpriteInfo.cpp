/*
 * Reads a sprite's size and slice borders from the opening svg tag by plain text scanning, without
 * building an XML tree. Parse cuts out the tag, Attribute finds quoted values in it, and Numbers
 * turns those into floats. A missing tag or an unusable size gives an empty result, while unusable
 * slice data only leaves the border at its default.
 */
#include "engine/ui/SvgSpriteInfo.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/FloatChars.h"

namespace eng {
namespace {

constexpr float kLargestSpriteUnits = 16384.0f;

// Hyphens and colons belong to a name, so "stroke-width" is compared whole and does not match
// "width".
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == ':';
}

// Finds `name="value"` (or single quotes) among the attributes of one tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && !IsNameChar(tag[i])) {
            ++i;
        }
        std::size_t nameStart = i;
        while (i < tag.size() && IsNameChar(tag[i])) {
            ++i;
        }
        std::string_view found = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) {
            ++i;
        }
        if (i >= tag.size() || tag[i] != '=') {
            continue;
        }
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])) != 0) {
            ++i;
        }
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) {
            continue;
        }
        char quote = tag[i++];
        std::size_t valueStart = i;
        while (i < tag.size() && tag[i] != quote) {
            ++i;
        }
        std::string_view value = tag.substr(valueStart, i - valueStart);
        // Steps over the closing quote. Without one, the value runs to the end of the tag and the
        // outer loop stops.
        ++i;
        // The name is compared only after the value has been consumed, so text inside quotes is
        // not mistaken for another attribute.
        if (found == name) {
            return value;
        }
    }
    return std::nullopt;
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '+') {
            float value = 0.0f;
            const char* begin = text.data() + i;
            auto [end, error] = eng::FloatFromChars(begin, text.data() + text.size(), value);
            if (error != std::errc{} || end == begin) {
                // Moving on by one character skips a lone sign or dot and keeps the loop from
                // stalling.
                ++i;
                continue;
            }
            numbers.push_back(value);
            i += static_cast<std::size_t>(end - begin);
            // Units such as "px" after a length are skipped with the separators.
        } else {
            ++i;
        }
    }
    return numbers;
}

// A percentage has no size of its own here, so it counts as missing and the view box can supply
// the length.
std::optional<float> Length(std::string_view tag, std::string_view name) {
    auto value = Attribute(tag, name);
    if (!value || value->find('%') != std::string_view::npos) {
        return std::nullopt;
    }
    auto numbers = Numbers(*value);
    if (numbers.empty()) {
        return std::nullopt;
    }
    return numbers.front();
}

// Also rejects NaN, which would slip through some plain comparisons.
bool Plausible(float extent) {
    return std::isfinite(extent) && extent > 0.0f && extent <= kLargestSpriteUnits;
}

float BorderValue(float value, float extent) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, extent) : 0.0f;
}

}  // namespace

std::optional<UISprite> SvgSpriteInfo::Parse(std::string_view svgText) {
    std::size_t start = svgText.find("<svg");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = svgText.find('>', start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view tag = svgText.substr(start + 4, end - start - 4);

    UISprite sprite;
    std::optional<float> width = Length(tag, "width");
    std::optional<float> height = Length(tag, "height");
    if (auto viewBox = Attribute(tag, "viewBox")) {
        auto box = Numbers(*viewBox);
        // A view box lists its origin first, then width and height. Declared lengths win
        // separately: width="64" with viewBox "0 0 32 16" gives 64 by 16.
        if (box.size() == 4) {
            width = width.value_or(box[2]);
            height = height.value_or(box[3]);
        }
    }
    if (!width || !height || !Plausible(*width) || !Plausible(*height)) {
        return std::nullopt;
    }
    sprite.size = {*width, *height};
    if (auto slice = Attribute(tag, "data-slice")) {
        auto values = Numbers(*slice);
        // A single number applies to all four sides; two or three numbers are ignored.
        if (values.size() == 1) {
            values.assign(4, values.front());
        }
        if (values.size() == 4) {
            // The order is left, bottom, right, top, so the first and third are limited by the
            // width and the others by the height.
            sprite.border = {BorderValue(values[0], *width), BorderValue(values[1], *height),
                             BorderValue(values[2], *width), BorderValue(values[3], *height)};
        }
    }
    return sprite;
}

}  // namespace eng
