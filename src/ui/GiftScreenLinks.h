#pragma once

namespace tovarra {

// Fills in what the daily-reward panel asks of the screens above it: the home screen's start
// guard and the message box. Installed from start-up.
class GiftScreenLinks {
public:
    static void Install();
};

}  // namespace tovarra
