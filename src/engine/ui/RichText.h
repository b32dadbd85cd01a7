#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

enum class RichRunKind { Text, Sprite, LineBreak };

// One stretch of a label's text with a single style, an inline sprite, or a line break.
struct RichRun {
    RichRunKind kind = RichRunKind::Text;
    std::string text;
    float size = 0.0f;
    Color color;
    bool bold = false;
    bool italic = false;
    int sprite = -1;

    bool operator==(const RichRun&) const = default;
};

// Turns label text with tags into styled runs. Understood: <sprite=N> (also <sprite index=N>),
// <size=N>, <size=N%>, <size=+N>/<size=-N>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>,
// <color=name>, <b>, <i>, their closing tags, <br> and "\n". Anything else between angle
// brackets (unknown names, bad values, a "<" that is never closed) is shown as written; a
// closing tag with nothing to close is dropped; styles left open run to the end.
class RichText {
public:
    static constexpr float kSmallestSize = 1.0f;
    static constexpr float kLargestSize = 1000.0f;
    static constexpr int kDeepestNesting = 32;

    static std::vector<RichRun> Parse(std::string_view source, float baseSize, Color baseColor,
                                      bool parseTags = true);
    // The text a player reads: tags removed, sprites left out, breaks as "\n".
    static std::string PlainText(std::string_view source);
};

}  // namespace eng
