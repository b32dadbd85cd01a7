#pragma once

#include <string>
#include <vector>

#include "engine/WallClock.h"

namespace tovarra {

// One reminder handed to the operating system.
struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string message;
    eng::LocalDateTime fireTime;
};

// The small surface a local-notification service offers.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    virtual void RegisterChannel(const std::string& id, const std::string& name,
                                 const std::string& description) = 0;
    // A notification with the same id replaces the one scheduled before.
    virtual void Send(const ScheduledNotification& notification) = 0;
    virtual void CancelAll() = 0;
    // The reminders still waiting to fire, by id.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    // The reminders that have fired, oldest first.
    virtual std::vector<ScheduledNotification> Fired() const = 0;
    // Lets the service fire what is due at `now`; a phone does this by itself.
    virtual void Poll(const eng::LocalDateTime& now) = 0;
};

}  // namespace tovarra
