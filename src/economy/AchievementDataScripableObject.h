#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "economy/AchievementData.h"

namespace tovarra {

// The achievements, read from their data file. An entry with a problem is named by file, entry
// and field and left out, as is every entry after it, so ids always equal places in the list.
class AchievementDataScripableObject {
public:
    static constexpr const char* kFile = "achievements/achievements.json";

    // The shipped achievements, read once per process (and again after the assets root moves).
    static const AchievementDataScripableObject& Shipped();
    // Reads `file`; every problem is one line in `problems`.
    static AchievementDataScripableObject Load(std::string_view file,
                                               std::vector<std::string>& problems);
    // Checks the shipped file, one line per problem on `out`; the count of problems.
    static int Validate(std::ostream& out);

    std::vector<AchievementData> datas;

    // Null past the end.
    const AchievementData* Get(int i) const;
    int Count() const { return static_cast<int>(datas.size()); }
};

}  // namespace tovarra
