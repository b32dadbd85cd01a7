#pragma once

namespace tovarra {

// Stand-in for the lives: a lost run costs one heart, never going below none.
class HeartManager {
public:
    static void UseHeart();
    // Hearts left; a hero's death spends one when there is one.
    static int currentHeart();
    // An earned continue tops the hearts up.
    static void AddHeart(int amount);
};

}  // namespace tovarra
