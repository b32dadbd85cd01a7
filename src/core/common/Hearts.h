#pragma once

#include <functional>

namespace tovarra {

// The hearts, for the parts beneath the economy that keeps them: a hero's death spends one, an
// earned continue tops them up. The economy fills these in from start-up; without it there is
// no heart to spend and a top-up goes nowhere.
class Hearts {
public:
    static int Count();
    static void Use();
    static void Add(int amount);

    struct Hooks {
        std::function<int()> count;
        std::function<void()> use;
        std::function<void(int)> add;
    };
    static Hooks& hooks();
};

}  // namespace tovarra
