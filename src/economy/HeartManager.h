#pragma once

namespace tovarra {

// Stand-in for the lives: a lost run costs one heart, never going below none.
class HeartManager {
public:
    static void UseHeart();
};

}  // namespace tovarra
