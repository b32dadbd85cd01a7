#pragma once

#include <functional>
#include <initializer_list>

namespace tovarra {

// The screens that take a tap away from the buttons standing in the world. Each screen says
// whether it is shown by filling in its question when it wakes; a screen that never did counts
// as hidden.
class TapGuard {
public:
    enum class Screen { Message, NoInternet, Continue, Rewind };
    static constexpr int kScreenCount = 4;

    using Shown = std::function<bool()>;
    static void SetShown(Screen screen, Shown shown);
    static bool IsShown(Screen screen);
    static bool AnyShown(std::initializer_list<Screen> screens);
};

}  // namespace tovarra
