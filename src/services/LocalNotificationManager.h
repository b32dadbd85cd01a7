#pragma once

namespace tovarra {

// Stand-in for the reminder notifications: it only records that start-up set them up.
class LocalNotificationManager {
public:
    static void Init();
    static int initCount();
};

}  // namespace tovarra
