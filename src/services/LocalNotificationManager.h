#pragma once

namespace tovarra {

// Stand-in for the reminder notifications: it only records that start-up set them up.
class LocalNotificationManager {
public:
    static void Init();
    static int initCount();
    // Set while a full-screen ad is on screen: pausing the app then schedules no reminders.
    static void SetShowingAd(bool showing);
    static bool isShowingAd();
};

}  // namespace tovarra
