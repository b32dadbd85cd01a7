#pragma once

namespace tovarra {

// The app-tracking permission prompt; this platform has none, so asking does nothing.
class AppTrackingListenner {
public:
    static void ShowPopUp();
    static void ShowAskPanel();
    // Whether tracking is allowed; the debug switch stands for a refusal.
    static bool IsAllow();
    static bool CheckVersionAbove145();
    static int askCount();

    static bool isTest;
};

}  // namespace tovarra
