#pragma once

#include <functional>

#include "engine/Handle.h"

namespace eng {
class Button;
class Component;
}  // namespace eng

namespace tovarra {

// The small panels' buttons: a tap plays the click and runs the panel's answer, for as long as
// the panel lives.
class PanelClick {
public:
    static void Bind(const eng::Component& owner, const eng::Handle<eng::Button>& button,
                     std::function<void()> answer);
    static void PlayClick();
};

}  // namespace tovarra
