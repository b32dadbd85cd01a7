/*
 * Splits tagged text into runs of text, sprites and line breaks, each with its own style. Plain
 * characters gather in a pending buffer that is flushed into a run before a style changes or
 * another run is added, so they keep the style in force when they were read. Sizes and colours sit
 * on stacks with the base style at the bottom, while bold and italic are depth counters, so
 * closing one kind of tag does not touch the others. A bracket that forms no valid tag stays in
 * the text as written. PlainText uses the same parser, so both agree on what a tag is.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/FloatChars.h"

namespace eng {
namespace {

constexpr int kLargestSpriteIndex = 9999;
constexpr float kPercent = 100.0f;

std::string_view Trim(std::string_view text) {
    // The cast is needed because the character functions are undefined for negative values, which
    // a char can hold for bytes outside ASCII.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
        text.remove_suffix(1);
    }
    return text;
}

// Removes one pair of quotes, and only when both ends match. The text is trimmed before, to find
// the quotes, and again after, for spaces inside them.
std::string_view Unquote(std::string_view text) {
    text = Trim(text);
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
        text.back() == text.front()) {
        text = text.substr(1, text.size() - 2);
    }
    return Trim(text);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The whole text must be a finite number, so "12abc" is refused rather than read as 12.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    auto [end, error] = eng::FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Accepts whole numbers from 0 to kLargestSpriteIndex. Whether such a sprite exists is not checked
// here.
std::optional<int> ParseIndex(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > kLargestSpriteIndex) {
        return std::nullopt;
    }
    return value;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::optional<Color> ParseHexColor(std::string_view digits) {
    std::array<int, 8> nibbles{};
    // The length is checked before the loop because nibbles has room for eight digits only.
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        nibbles[i] = Hex(digits[i]);
        if (nibbles[i] < 0) {
            return std::nullopt;
        }
    }
    // In the short forms a digit stands for itself doubled, which is what times 17 does: 8 becomes
    // 136, the same as 88 in the long form, and f becomes 255. The long forms read two digits per
    // channel.
    auto channel = [&](std::size_t index) {
        if (digits.size() <= 4) {
            return static_cast<float>(nibbles[index] * 17) / 255.0f;
        }
        return static_cast<float>(nibbles[index * 2] * 16 + nibbles[index * 2 + 1]) / 255.0f;
    };
    bool hasAlpha = digits.size() == 4 || digits.size() == 8;
    return Color{channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.0f};
}

// A value starting with # must be a valid hex colour; anything else must match a name below, in
// any case.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        return ParseHexColor(value.substr(1));
    }
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNamed[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Named& named : kNamed) {
        if (EqualsIgnoreCase(value, named.name)) {
            return named.color;
        }
    }
    return std::nullopt;
}

// Holds the state of one parse. Make a new parser for each source: Run moves the result out, and
// tags left open keep their styles on the stacks.
class Parser {
public:
    Parser(float baseSize, Color baseColor) : baseSize_(baseSize) {
        // These base entries are never popped, so back() is valid on both stacks throughout.
        sizes_.push_back(baseSize);
        colors_.push_back(baseColor);
    }

    std::vector<RichRun> Run(std::string_view source, bool parseTags) {
        std::size_t i = 0;
        while (i < source.size()) {
            char c = source[i];
            if (c == '\n') {
                Emit(LineBreak());
                ++i;
            } else if (c == '\r') {
                // Carriage returns are dropped, so a "\r\n" pair makes one line break.
                ++i;
            } else if (c == '<' && parseTags && TryTag(source, i)) {
                // TryTag moved past the tag.
            } else {
                pending_.push_back(c);
                ++i;
            }
        }
        Flush();
        return std::move(runs_);
    }

private:
    // Moves i past the tag on success and leaves it alone on failure, when Run adds the bracket as
    // text and goes on with the next character. In "<<b>" the first bracket therefore becomes text
    // and the tag after it still works.
    bool TryTag(std::string_view source, std::size_t& i) {
        std::size_t close = source.find('>', i + 1);
        // "a < b" is a comparison, not a tag: a tag's name follows the bracket directly.
        if (close == std::string_view::npos ||
            std::isspace(static_cast<unsigned char>(source[i + 1])) != 0) {
            return false;
        }
        std::string_view body = Trim(source.substr(i + 1, close - i - 1));
        if (body.empty() || !Apply(body)) {
            return false;
        }
        i = close + 1;
        return true;
    }

    // The name ends at the first equals sign or space: "size=+4" gives "size" and "+4", and
    // "sprite index=3" gives "sprite" and "index=3". Returning false makes the whole tag appear as
    // text.
    bool Apply(std::string_view body) {
        if (body.front() == '/') {
            return Close(Trim(body.substr(1)));
        }
        std::size_t split = body.find_first_of("= ");
        std::string_view name = Trim(body.substr(0, split));
        std::string_view value =
            split == std::string_view::npos ? std::string_view{} : body.substr(split);
        if (!value.empty() && value.front() == '=') {
            value.remove_prefix(1);
        }
        value = Trim(value);
        if (EqualsIgnoreCase(name, "br") || EqualsIgnoreCase(name, "br/")) {
            // "<br/>" arrives as the name "br/", while "<br />" arrives as "br" with the value
            // "/". Any other value is refused.
            if (!value.empty() && value != "/") {
                return false;
            }
            Emit(LineBreak());
            return true;
        }
        if (EqualsIgnoreCase(name, "sprite")) {
            return Sprite(value);
        }
        if (EqualsIgnoreCase(name, "size")) {
            return Size(value);
        }
        if (EqualsIgnoreCase(name, "color")) {
            auto color = ParseColor(value);
            if (!color || !CanNest()) {
                return false;
            }
            // Characters already read belong to the outer colour, so they are flushed before the
            // new one is pushed.
            Flush();
            colors_.push_back(*color);
            return true;
        }
        if ((EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) && value.empty()) {
            Flush();
            (EqualsIgnoreCase(name, "b") ? bold_ : italic_) += 1;
            return true;
        }
        return false;
    }

    // A closing tag with nothing open is still accepted and disappears from the text; only an
    // unknown name is left visible. Flushing early for an unknown name changes nothing, as the
    // style stays the same and the next flush joins the pieces.
    bool Close(std::string_view name) {
        Flush();
        if (EqualsIgnoreCase(name, "size")) {
            if (sizes_.size() > 1) {
                sizes_.pop_back();
            }
            return true;
        }
        if (EqualsIgnoreCase(name, "color")) {
            if (colors_.size() > 1) {
                colors_.pop_back();
            }
            return true;
        }
        if (EqualsIgnoreCase(name, "b") || EqualsIgnoreCase(name, "i")) {
            int& depth = EqualsIgnoreCase(name, "b") ? bold_ : italic_;
            depth = std::max(0, depth - 1);
            return true;
        }
        return false;
    }

    bool Sprite(std::string_view value) {
        // Both <sprite=3> and <sprite index=3>.
        if (value.size() > 5 && EqualsIgnoreCase(value.substr(0, 5), "index")) {
            value = Trim(value.substr(5));
            if (value.empty() || value.front() != '=') {
                return false;
            }
            value = Trim(value.substr(1));
        }
        auto index = ParseIndex(Unquote(value));
        if (!index) {
            return false;
        }
        // A sprite takes the current size and colour, so size tags around it apply to it too.
        RichRun run = Styled(RichRunKind::Sprite);
        run.sprite = *index;
        Emit(std::move(run));
        return true;
    }

    // A percentage is taken from the base size, a signed number from the enclosing size, and a
    // plain number, with or without px, stands as it is. With a base of 40 and an enclosing size
    // of 20, "50%" gives 20, "+4" gives 24, "-4" gives 16 and "30px" gives 30.
    bool Size(std::string_view value) {
        value = Unquote(value);
        if (value.empty() || !CanNest()) {
            return false;
        }
        enum class Unit { Absolute, Percent, Relative } unit = Unit::Absolute;
        if (value.back() == '%') {
            unit = Unit::Percent;
            value.remove_suffix(1);
        } else if (value.size() > 2 && EqualsIgnoreCase(value.substr(value.size() - 2), "px")) {
            value.remove_suffix(2);
        }
        // Testing the unit first matters: a lone "%" has left the value empty, and front() must
        // not be called on it.
        if (unit != Unit::Percent && (value.front() == '+' || value.front() == '-')) {
            unit = Unit::Relative;
        }
        // The plus is removed before parsing, while a minus stays as the sign of the number.
        if (!value.empty() && value.front() == '+') {
            value.remove_prefix(1);
        }
        auto number = ParseFloat(value);
        if (!number) {
            return false;
        }
        float size = *number;
        if (unit == Unit::Percent) {
            size = baseSize_ * *number / kPercent;
        } else if (unit == Unit::Relative) {
            size = sizes_.back() + *number;
        }
        Flush();
        // Relative and percentage sizes can come out negative or huge, so the result is clamped
        // before anything uses it.
        sizes_.push_back(std::clamp(size, RichText::kSmallestSize, RichText::kLargestSize));
        return true;
    }

    static RichRun LineBreak() {
        RichRun run;
        run.kind = RichRunKind::LineBreak;
        return run;
    }

    // Sizes and colours share one limit, and the two base entries count towards it. Bold and
    // italic are left out, as they add no stack entries.
    bool CanNest() const {
        return static_cast<int>(sizes_.size() + colors_.size()) < RichText::kDeepestNesting;
    }

    RichRun Styled(RichRunKind kind) const {
        RichRun run;
        run.kind = kind;
        run.size = sizes_.back();
        run.color = colors_.back();
        run.bold = bold_ > 0;
        run.italic = italic_ > 0;
        return run;
    }

    // Text whose style equals that of the preceding text run is joined to it, so "a<b></b>b"
    // yields the single run "ab". A sprite or line break in between prevents joining.
    void Flush() {
        if (pending_.empty()) {
            return;
        }
        RichRun run = Styled(RichRunKind::Text);
        run.text = std::move(pending_);
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        pending_.clear();
        if (!runs_.empty()) {
            RichRun& last = runs_.back();
            if (last.kind == RichRunKind::Text && last.size == run.size &&
                last.color == run.color && last.bold == run.bold && last.italic == run.italic) {
                last.text += run.text;
                return;
            }
        }
        runs_.push_back(std::move(run));
    }

    // Flushing first keeps the runs in source order. A line break takes the current size and
    // colour here, so even an empty line carries a size.
    void Emit(RichRun run) {
        Flush();
        if (run.kind == RichRunKind::LineBreak) {
            run.size = sizes_.back();
            run.color = colors_.back();
        }
        runs_.push_back(std::move(run));
    }

    // Kept apart from the stack because percentages refer to it at any nesting depth.
    float baseSize_;
    std::vector<float> sizes_;
    std::vector<Color> colors_;
    int bold_ = 0;
    int italic_ = 0;
    std::string pending_;
    std::vector<RichRun> runs_;
};

}  // namespace

std::vector<RichRun> RichText::Parse(std::string_view source, float baseSize, Color baseColor,
                                     bool parseTags) {
    // The finite test comes first because clamp would let NaN through. Together with the clamp in
    // Size it keeps all run sizes within the two limits.
    float size =
        std::isfinite(baseSize) ? std::clamp(baseSize, kSmallestSize, kLargestSize) : kSmallestSize;
    return Parser(size, baseColor).Run(source, parseTags);
}

// The size and colour passed in do not matter, since only text and breaks are read. Sprites leave
// nothing behind: "a <sprite=2> b" keeps both spaces.
std::string RichText::PlainText(std::string_view source) {
    std::string plain;
    for (const RichRun& run : Parse(source, 1.0f, Color::White())) {
        if (run.kind == RichRunKind::Text) {
            plain += run.text;
        } else if (run.kind == RichRunKind::LineBreak) {
            plain += '\n';
        }
    }
    return plain;
}

}  // namespace eng
