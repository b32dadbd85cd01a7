#pragma once

namespace tovarra {

// Stand-in for the achievements screen, told whenever an achievement's progress is stored.
class AchievementPanel {
public:
    static void Check(int id);
};

}  // namespace tovarra
