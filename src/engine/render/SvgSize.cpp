/*
 * Finds the size an SVG declares by scanning the text of its root tag, without an XML parser.
 * ReadSvgSize cuts out the tag, Attribute picks the quoted values from it, and Length and
 * ViewBoxSize turn them into numbers through ReadNumber. A value that cannot be used becomes an
 * empty optional, which lets the next source be tried.
 */
#include "engine/render/SvgSize.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/FloatChars.h"

namespace eng {
namespace {

// The result is a view into `tag`, so it lives no longer than the document text.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, otherwise a search for "width" would stop at
        // "stroke-width".
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                     tag[at - 1] == '\t' || tag[at - 1] == '\r');
        std::size_t after = at + name.size();
        while (after < tag.size() && tag[after] == ' ') {
            ++after;
        }
        if (startsWord && after + 1 < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && tag[after] == ' ') {
                ++after;
            }
            char quote = tag[after];
            if (quote == '"' || quote == '\'') {
                std::size_t end = tag.find(quote, after + 1);
                if (end != std::string_view::npos) {
                    return tag.substr(after + 1, end - after - 1);
                }
            }
        }
        // Not a usable attribute, so the search goes on behind this match.
        at = after;
    }
    return std::nullopt;
}

// Numbers in SVG are written with a point whatever the player's locale says, so they are read
// with from_chars rather than strtof. Leading spaces are skipped; nothing read gives nothing.
std::optional<float> ReadNumber(std::string_view& text) {
    // Commas count as separators, so "0,0,64,32" and "0 0 64 32" read alike.
    while (!text.empty() &&
           (std::isspace(static_cast<unsigned char>(text.front())) != 0 || text.front() == ',')) {
        text.remove_prefix(1);
    }
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    const auto [end, error] = eng::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{}) {
        return std::nullopt;
    }
    // Moves the caller's view past the number, so Length can look at the unit and ViewBoxSize can
    // read the next number.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// A length in user units; percentages and unknown units give nothing.
std::optional<float> Length(std::string_view text) {
    std::optional<float> value = ReadNumber(text);
    if (!value || *value <= 0) {
        return std::nullopt;
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    if (text.empty() || text == "px") {
        return value;
    }
    return std::nullopt;
}

// The first two numbers are the origin; they must be readable but may be negative. "-10 -10 20 40"
// gives 20 x 40.
std::optional<Vec2> ViewBoxSize(std::string_view text) {
    float numbers[4];
    for (float& number : numbers) {
        std::optional<float> read = ReadNumber(text);
        if (!read) {
            return std::nullopt;
        }
        number = *read;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return Vec2{numbers[2], numbers[3]};
}

}  // namespace

std::optional<Vec2> ReadSvgSize(std::string_view svgText) {
    std::size_t start = svgText.find("<svg");
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = svgText.find('>', start);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view tag = svgText.substr(start, end - start);
    std::optional<float> width;
    std::optional<float> height;
    if (auto w = Attribute(tag, "width")) {
        width = Length(*w);
    }
    if (auto h = Attribute(tag, "height")) {
        height = Length(*h);
    }
    // Both are needed: with width="100%" Length gives nothing, and the view box decides even if
    // the height was readable.
    if (width && height) {
        return Vec2{*width, *height};
    }
    if (auto box = Attribute(tag, "viewBox")) {
        return ViewBoxSize(*box);
    }
    return std::nullopt;
}

}  // namespace eng
