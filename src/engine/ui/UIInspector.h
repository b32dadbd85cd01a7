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
    Rect screenRect{};  // screen points: game-area pixels from the bottom-left corner
};

enum class TapOutcome { Clicked, NotFound, NotVisible, NotInteractable };

// Lists and taps UI elements by object path. Visible means active, under an enabled canvas,
// not faded out by a canvas group, and at least partly on the screen.
class UIInspector {
public:
    static std::vector<UIElementInfo> List(const World& world);
    static Json ToJson(const std::vector<UIElementInfo>& elements);
    // Clicks the first visible button at `path`: pointer down, pointer up, click.
    static TapOutcome Tap(const World& world, std::string_view path);
    static std::string_view Describe(TapOutcome outcome);
};

}  // namespace eng
