#pragma once

namespace tovarra {

// Stand-in for the pooled spawner of level coins and enemies; a new run clears what the last
// one spawned.
class Spawner {
public:
    static void ClearAll();
    static int clearCount();
};

}  // namespace tovarra
