#pragma once

namespace tovarra {

// The app-tracking permission prompt; this platform has none, so asking does nothing.
class AppTrackingListenner {
public:
    static void ShowPopUp();
    static int askCount();
};

}  // namespace tovarra
