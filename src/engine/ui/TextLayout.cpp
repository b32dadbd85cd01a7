/*
 * Arranges styled runs as positioned text pieces and sprites inside a box whose y axis points up.
 * For each layout an Arranger works in a fixed order: Tokenize cuts the runs into measured tokens,
 * BreakLines groups them into lines, and Place turns the lines into coordinates. The steps hand
 * over through tokens_, lines_ and splitWords_, so none can be skipped or reordered. ArrangeToFit
 * repeats whole layouts at different sizes and searches for a large one that still fits.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Slack for rounding in summed widths: a line of 100.005 still fits a box of 100.
constexpr float kFitToleranceUnits = 0.01f;

enum class TokenKind { Word, Space, Sprite, Break };

// The run index leads back to the style, size and colour in the run list. A Break has no width.
struct Token {
    TokenKind kind = TokenKind::Word;
    std::string text;
    std::size_t run = 0;
    float width = 0.0f;
    // A break may come before this token even without a space (CJK characters).
    bool breakBefore = false;
    // Needed as well as breakBefore, because a Latin word following a CJK character carries no
    // flag of its own.
    bool breakAfter = false;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.0f;
    float emptySize = 0.0f;  // size of the break that made an empty line
};

// The count of leading one bits gives the length: 0xE4 is 1110 0100 in binary, so shifting by 4
// yields 0xE and the sequence has 3 bytes.
std::size_t CodepointLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead >> 5) == 0x6) {
        return 2;
    }
    if ((lead >> 4) == 0xE) {
        return 3;
    }
    if ((lead >> 3) == 0x1E) {
        return 4;
    }
    return 1;  // a stray continuation byte stands alone rather than swallowing its neighbours
}

// The caller must make sure that length bytes exist from at onwards. Marker bits are masked off
// and the rest joined: E4 B8 AD becomes 0x4000 | 0xE00 | 0x2D = 0x4E2D.
uint32_t DecodeCodepoint(std::string_view text, std::size_t at, std::size_t length) {
    auto byte = [&](std::size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(text[at + i]));
    };
    switch (length) {
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
        default:
            return byte(0);
    }
}

// Scripts written without spaces may break between any two characters.
bool BreaksFreely(uint32_t codepoint) {
    return (codepoint >= 0x2E80 && codepoint <= 0x9FFF) ||  // CJK radicals to unified ideographs
           (codepoint >= 0xAC00 && codepoint <= 0xD7AF) ||  // Hangul syllables
           (codepoint >= 0xF900 && codepoint <= 0xFAFF) ||  // compatibility ideographs
           (codepoint >= 0xFF00 && codepoint <= 0xFFEF) ||  // full-width forms
           (codepoint >= 0x3000 && codepoint <= 0x303F);    // CJK punctuation
}

// A sequence cut short by the end of the text becomes a shorter piece instead of reading past it.
std::vector<std::string> SplitCodepoints(std::string_view text) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length =
            std::min(CodepointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        pieces.emplace_back(text.substr(i, length));
        i += length;
    }
    return pieces;
}

// Serves a single Run, since the token and line lists are not cleared. It keeps references to the
// runs, options, engine and aspect callback, so these must outlive it.
class Arranger {
public:
    Arranger(const std::vector<RichRun>& runs, const Rect& box, const TextLayoutOptions& options,
             TextEngine& engine, const TextLayout::SpriteAspect& aspect)
        : runs_(runs), box_(box), options_(options), engine_(engine), aspect_(aspect) {}

    TextLayoutResult Run() {
        Tokenize();
        BreakLines();
        return Place();
    }

private:
    // A run can add bold or italic to the label's face but cannot take them away.
    TextFont FaceOf(const RichRun& run) const {
        TextFont face = options_.face;
        face.bold = face.bold || run.bold;
        face.italic = face.italic || run.italic;
        return face;
    }

    float MeasureText(std::size_t run, std::string_view text) {
        return engine_.Measure(FaceOf(runs_[run]), text, runs_[run].size);
    }

    // The ratio is width over height. Without a callback, or with a ratio that is not finite and
    // positive, the sprite is square.
    float SpriteWidth(const RichRun& run) const {
        float ratio = aspect_ ? aspect_(run.sprite) : 1.0f;
        if (!std::isfinite(ratio) || ratio <= 0.0f) {
            ratio = 1.0f;
        }
        return run.size * TextLayout::kSpriteHeightEm * ratio;
    }

    void Push(Token token) { tokens_.push_back(std::move(token)); }

    // Words end at a space, a tab, a freely breaking character or the end of the run. "Hi 中a"
    // gives the word "Hi", a space, then "中" and "a" as separate words. A tab is laid out as one
    // space.
    void TokenizeText(std::size_t runIndex, std::string_view text) {
        std::string word;
        auto flushWord = [&] {
            if (!word.empty()) {
                Token token{TokenKind::Word, word, runIndex};
                token.width = MeasureText(runIndex, token.text);
                Push(std::move(token));
                word.clear();
            }
        };
        for (std::size_t i = 0; i < text.size();) {
            std::size_t length =
                std::min(CodepointLength(static_cast<unsigned char>(text[i])), text.size() - i);
            uint32_t codepoint = DecodeCodepoint(text, i, length);
            std::string_view piece = text.substr(i, length);
            if (codepoint == ' ' || codepoint == '\t') {
                // The collected word must go out first, or the space would land in front of it.
                flushWord();
                Token space{TokenKind::Space, " ", runIndex};
                space.width = MeasureText(runIndex, " ");
                Push(std::move(space));
            } else if (BreaksFreely(codepoint)) {
                flushWord();
                Token glyph{TokenKind::Word, std::string(piece), runIndex};
                glyph.width = MeasureText(runIndex, glyph.text);
                glyph.breakBefore = true;
                glyph.breakAfter = true;
                Push(std::move(glyph));
            } else {
                word += piece;
            }
            i += length;
        }
        flushWord();
    }

    void Tokenize() {
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            const RichRun& run = runs_[i];
            switch (run.kind) {
                case RichRunKind::Text:
                    TokenizeText(i, run.text);
                    break;
                case RichRunKind::Sprite: {
                    Token token{TokenKind::Sprite, {}, i};
                    token.width = SpriteWidth(run);
                    Push(std::move(token));
                    break;
                }
                case RichRunKind::LineBreak:
                    Push(Token{TokenKind::Break, {}, i});
                    break;
            }
        }
    }

    // Words are the unbreakable groups of tokens between spaces, breaks and CJK characters.
    void BreakLines() {
        // One line exists from the start, so back() is valid and empty text still gets the height
        // of a line.
        lines_.emplace_back();
        std::vector<Token> pendingSpaces;
        float pendingSpaceWidth = 0.0f;
        std::size_t i = 0;
        while (i < tokens_.size()) {
            const Token& token = tokens_[i];
            if (token.kind == TokenKind::Break) {
                // An empty line has no tokens to take a height from, so it remembers the size of
                // the break. In "a\n\nb" this gives the middle line its height.
                if (lines_.back().tokens.empty()) {
                    lines_.back().emptySize = runs_[token.run].size;
                }
                lines_.emplace_back();
                lines_.back().emptySize = runs_[token.run].size;
                // Spaces before a break are dropped, as are those still pending when the text
                // ends.
                pendingSpaces.clear();
                pendingSpaceWidth = 0.0f;
                ++i;
                continue;
            }
            if (token.kind == TokenKind::Space) {
                // Spaces wait for the next word, which decides whether they are kept or vanish at
                // a line wrap.
                pendingSpaces.push_back(token);
                pendingSpaceWidth += token.width;
                ++i;
                continue;
            }
            // A word may cross runs: "un<b>real</b>" yields two tokens that must stay on the same
            // line, so their widths are added before placing.
            std::size_t end = i + 1;
            float wordWidth = token.width;
            while (
                end < tokens_.size() &&
                (tokens_[end].kind == TokenKind::Word || tokens_[end].kind == TokenKind::Sprite) &&
                !tokens_[end].breakBefore && !tokens_[end - 1].breakAfter) {
                wordWidth += tokens_[end].width;
                ++end;
            }
            PlaceWord(i, end, wordWidth, pendingSpaces, pendingSpaceWidth);
            pendingSpaces.clear();
            pendingSpaceWidth = 0.0f;
            i = end;
        }
    }

    // A box without width cannot limit lines, so wrapping is off there.
    bool Wraps() const { return options_.wrap && box_.width > 0.0f; }

    void PlaceWord(std::size_t begin, std::size_t end, float wordWidth,
                   const std::vector<Token>& spaces, float spaceWidth) {
        Line* line = &lines_.back();
        // In a box of 100, a line of 60 plus a space of 5 and a word of 40 makes 105. The word
        // moves to a new line, the space is dropped and the new line is 40 wide.
        bool overflows = line->width + spaceWidth + wordWidth > box_.width + kFitToleranceUnits;
        if (Wraps() && overflows && !line->tokens.empty()) {
            lines_.emplace_back();
            // The pointer has to be fetched again, because growing lines_ may move its elements.
            line = &lines_.back();
        } else {
            for (const Token& space : spaces) {
                line->tokens.push_back(space);
                line->width += space.width;
            }
        }
        // Reached after any wrap above, so a long word is first given a line of its own and is
        // split only if that is too narrow as well.
        if (Wraps() && line->tokens.empty() && wordWidth > box_.width + kFitToleranceUnits) {
            SplitWord(begin, end);
            return;
        }
        for (std::size_t t = begin; t < end; ++t) {
            line->tokens.push_back(tokens_[t]);
            line->width += tokens_[t].width;
        }
    }

    // A word wider than the whole line goes character by character.
    void SplitWord(std::size_t begin, std::size_t end) {
        // Place reports such a layout as not fitting, which makes ArrangeToFit try a smaller size
        // before it accepts broken words.
        splitWords_ = true;
        for (std::size_t t = begin; t < end; ++t) {
            std::vector<Token> pieces;
            if (tokens_[t].kind == TokenKind::Word) {
                for (std::string& glyph : SplitCodepoints(tokens_[t].text)) {
                    Token piece{TokenKind::Word, std::move(glyph), tokens_[t].run};
                    piece.width = MeasureText(piece.run, piece.text);
                    pieces.push_back(std::move(piece));
                }
            } else {
                // A sprite cannot be divided and moves as one piece.
                pieces.push_back(tokens_[t]);
            }
            for (Token& piece : pieces) {
                Line* line = &lines_.back();
                // An empty line takes a piece of any width. A box narrower than one character
                // therefore gets one per line instead of endless empty lines.
                if (!line->tokens.empty() &&
                    line->width + piece.width > box_.width + kFitToleranceUnits) {
                    lines_.emplace_back();
                    line = &lines_.back();
                }
                line->width += piece.width;
                line->tokens.push_back(std::move(piece));
            }
        }
    }

    struct LineMetrics {
        float ascent = 0.0f;
        float descent = 0.0f;
        float height = 0.0f;
    };

    LineMetrics MeasureLine(const Line& line) {
        LineMetrics metrics;
        // Ascent and descent take their maxima separately, so parts of different sizes can share
        // one baseline. A sprite counts with the font metrics of its run, not with its own height.
        auto include = [&](const TextFont& face, float size) {
            FontLineMetrics font = engine_.Metrics(face, size);
            metrics.ascent = std::max(metrics.ascent, font.ascent);
            metrics.descent = std::max(metrics.descent, font.descent);
            metrics.height = std::max(metrics.height, font.lineHeight);
        };
        for (const Token& token : line.tokens) {
            include(FaceOf(runs_[token.run]), runs_[token.run].size);
        }
        if (line.tokens.empty()) {
            // The break's size comes first, then the size of the first run, and 0 when there are
            // no runs.
            float size = line.emptySize > 0.0f ? line.emptySize
                                               : (runs_.empty() ? 0.0f : runs_.front().size);
            include(options_.face, size);
        }
        return metrics;
    }

    // Trailing spaces would push centred and right-aligned text to the left, so they are left out
    // of the width.
    static float TrimmedWidth(const Line& line) {
        float width = line.width;
        for (auto it = line.tokens.rbegin();
             it != line.tokens.rend() && it->kind == TokenKind::Space; ++it) {
            width -= it->width;
        }
        return width;
    }

    float LineStartX(float width) const {
        switch (options_.alignment) {
            case TextAlignment::TopCenter:
            case TextAlignment::MiddleCenter:
            case TextAlignment::BottomCenter:
                // For a box at x 0 and 200 wide, a line of 80 starts at 60, or at 120 when aligned
                // right. A line wider than the box sticks out equally on both sides.
                return box_.x + (box_.width - width) * 0.5f;
            case TextAlignment::TopRight:
            case TextAlignment::MiddleRight:
            case TextAlignment::BottomRight:
                return box_.xMax() - width;
            default:
                return box_.x;
        }
    }

    float ContentTop(float height) const {
        switch (options_.alignment) {
            case TextAlignment::MiddleLeft:
            case TextAlignment::MiddleCenter:
            case TextAlignment::MiddleRight:
                // The result is the upper edge of the text. Content 40 high in a box from 0 to 100
                // starts at 70, leaving 30 above and 30 below.
                return box_.y + (box_.height + height) * 0.5f;
            case TextAlignment::BottomLeft:
            case TextAlignment::BottomCenter:
            case TextAlignment::BottomRight:
                return box_.y + height;
            default:
                return box_.yMax();
        }
    }

    TextLayoutResult Place() {
        TextLayoutResult result;
        // Spacing multiplies the line height; a value that is not finite counts as 1.
        float spacing = std::isfinite(options_.lineSpacing)
                            ? std::clamp(options_.lineSpacing, 0.0f, 10.0f)
                            : 1.0f;
        std::vector<LineMetrics> metrics;
        float contentHeight = 0.0f;
        float widest = 0.0f;
        // This first pass measures all lines, because the starting height for middle and bottom
        // alignment depends on their total.
        for (const Line& line : lines_) {
            metrics.push_back(MeasureLine(line));
            contentHeight += metrics.back().height * spacing;
            float width = TrimmedWidth(line);
            result.lineWidths.push_back(width);
            widest = std::max(widest, width);
        }
        result.contentSize = {widest, contentHeight};
        // Width is ignored for a box without one. With wrapping off, the widest line can still
        // make the layout fail.
        result.fits = !splitWords_ && contentHeight <= box_.height + kFitToleranceUnits &&
                      (box_.width <= 0.0f || widest <= box_.width + kFitToleranceUnits);

        float top = ContentTop(contentHeight);
        for (std::size_t l = 0; l < lines_.size(); ++l) {
            const LineMetrics& m = metrics[l];
            float lineBox = m.height * spacing;
            // Spare height is shared equally above and below the glyphs. With top 100, ascent 16,
            // descent 4, height 24 and spacing 1.5, the line box is 36, the baseline is 100 - 8 -
            // 16 = 76 and the next line starts at 64.
            float baseline = top - (lineBox - (m.ascent + m.descent)) * 0.5f - m.ascent;
            PlaceLine(lines_[l], LineStartX(result.lineWidths[l]), baseline, result);
            top -= lineBox;
        }
        return result;
    }

    void PlaceLine(const Line& line, float x, float baseline, TextLayoutResult& result) {
        std::size_t visible = line.tokens.size();
        while (visible > 0 && line.tokens[visible - 1].kind == TokenKind::Space) {
            --visible;
        }
        // Starting closed on each line keeps text from being appended to a piece of the line
        // above.
        bool textOpen = false;
        std::size_t openRun = 0;
        for (std::size_t t = 0; t < visible; ++t) {
            const Token& token = line.tokens[t];
            const RichRun& run = runs_[token.run];
            if (token.kind == TokenKind::Sprite) {
                float height = run.size * TextLayout::kSpriteHeightEm;
                Rect box{x, baseline - run.size * TextLayout::kSpriteDropEm, token.width, height};
                result.sprites.push_back({run.sprite, box, run.color});
                // Text after a sprite must open a new piece, or it would be joined to the text
                // before the sprite.
                textOpen = false;
            } else if (textOpen && openRun == token.run) {
                // Neighbouring tokens of one run merge, so "Play now" becomes one piece whose
                // width is the sum of both words and the space.
                PlacedText& last = result.texts.back();
                last.text += token.text;
                last.width += token.width;
            } else {
                result.texts.push_back({token.text, x, baseline, token.width, run.size, run.color,
                                        run.bold, run.italic});
                textOpen = true;
                openRun = token.run;
            }
            x += token.width;
        }
    }

    const std::vector<RichRun>& runs_;
    Rect box_;
    const TextLayoutOptions& options_;
    TextEngine& engine_;
    const TextLayout::SpriteAspect& aspect_;
    std::vector<Token> tokens_;
    std::vector<Line> lines_;
    bool splitWords_ = false;
};

// Works on a copy and keeps the proportions between runs: sizes 20 and 40 at scale 0.5 become 10
// and 20.
std::vector<RichRun> Scaled(const std::vector<RichRun>& runs, float scale) {
    std::vector<RichRun> scaled = runs;
    for (RichRun& run : scaled) {
        run.size *= scale;
    }
    return scaled;
}

}  // namespace

TextLayoutResult TextLayout::Arrange(const std::vector<RichRun>& runs, const Rect& box,
                                     const TextLayoutOptions& options, TextEngine& engine,
                                     const SpriteAspect& aspect) {
    return Arranger(runs, box, options, engine, aspect).Run();
}

// Searches by halving between the two limits, with a full layout for each size tried. It relies on
// text that fits at one size also fitting at smaller ones.
TextLayoutResult TextLayout::ArrangeToFit(const std::vector<RichRun>& runs, const Rect& box,
                                          const TextLayoutOptions& options, TextEngine& engine,
                                          const SpriteAspect& aspect, float baseSize, float minSize,
                                          float maxSize) {
    // The base size is a divisor below, so an unusable one falls back to a single layout at the
    // given sizes.
    if (!std::isfinite(baseSize) || baseSize <= 0.0f) {
        return Arrange(runs, box, options, engine, aspect);
    }
    float low = std::isfinite(minSize) ? std::max(minSize, RichText::kSmallestSize)
                                       : RichText::kSmallestSize;
    float high =
        std::isfinite(maxSize) ? std::min(maxSize, RichText::kLargestSize) : RichText::kLargestSize;
    // Limits given in reverse order are exchanged rather than refused.
    if (high < low) {
        std::swap(low, high);
    }
    auto attempt = [&](float size) {
        TextLayoutResult result =
            Arrange(Scaled(runs, size / baseSize), box, options, engine, aspect);
        // Reported relative to the base size: 15 with a base of 20 gives 0.75.
        result.sizeScale = size / baseSize;
        return result;
    };
    // Trying the largest size first saves the search when there is room enough.
    TextLayoutResult best = attempt(high);
    if (best.fits) {
        return best;
    }
    TextLayoutResult smallest = attempt(low);
    // Nothing in the range fits, so the smallest layout is returned with fits still false.
    if (!smallest.fits) {
        return smallest;
    }
    best = smallest;
    // Throughout the loop low is a size that fits, high one that does not, and best the layout
    // made at low. From 10 to 40 the first try is 25; if it fits, the next is 32.5. The fixed
    // number of steps bounds the cost.
    for (int step = 0; step < kAutoSizeSteps; ++step) {
        float middle = (low + high) * 0.5f;
        TextLayoutResult candidate = attempt(middle);
        if (candidate.fits) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return best;
}

}  // namespace eng
