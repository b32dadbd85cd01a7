#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"

namespace eng {

class World;

// What the automation driver sees of the UI: every visible button and label.
struct UIElementInfo {
    enum class Kind { Button, Label };
    Kind kind = Kind::Label;
    std::string path;
    std::string text;    // a label's plain text; for a button, the labels inside it
    std::string sprite;  // a button's image, to tell icon buttons apart
    bool interactable = false;
    // A button whose centre a tap would not reach: another element lies over it (named in
    // coveredBy), or it has no raycast target of its own.
    bool covered = false;
    std::string coveredBy;
    Rect screenRect{};  // screen points: game-area pixels from the bottom-left corner
};

enum class TapOutcome { Clicked, NotFound, NotVisible, NotInteractable, Covered };

struct TapResult {
    TapOutcome outcome = TapOutcome::NotFound;
    std::string message;  // for the driver's error answer
    bool clicked() const { return outcome == TapOutcome::Clicked; }
};

// Lists and taps UI elements by object path. Visible means active, under an enabled canvas,
// not faded out by a canvas group, and at least partly on the screen.
class UIExplorer {
public:
    static std::vector<UIElementInfo> List(const World& world);
    static Json ToJson(const std::vector<UIElementInfo>& elements);
    // Clicks the first visible, interactable and uncovered button at `path` as a player's tap
    // would: pointer down, pointer up, click.
    static TapResult Tap(const World& world, std::string_view path);
    static std::string_view Describe(TapOutcome outcome);
};

}  // namespace eng
