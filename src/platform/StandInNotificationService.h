#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/INotificationService.h"

namespace tovarra {

// Our own stand-in for the operating system's local notifications. It keeps the schedule and,
// on a desktop with a notification tool installed, shows each reminder through it when its fire
// time passes while the game still runs; without one (and in headless runs) a due reminder is
// only moved to the fired list.
class StandInNotificationService final : public INotificationService {
public:
    static constexpr std::string_view kDesktopTool = "notify-send";

    // `desktop` false: nothing is ever started, whatever is installed.
    explicit StandInNotificationService(bool desktop);
    ~StandInNotificationService() override;
    StandInNotificationService(const StandInNotificationService&) = delete;
    StandInNotificationService& operator=(const StandInNotificationService&) = delete;

    // The first executable of that name on PATH; none when PATH has none.
    static std::optional<std::filesystem::path> FindOnPath(std::string_view name);

    void RegisterChannel(const std::string& id, const std::string& name,
                         const std::string& description) override;
    void Send(const ScheduledNotification& notification) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
    void Poll(const eng::LocalDateTime& now) override;

    std::vector<ScheduledNotification> Fired() const override { return fired_; }
    const std::vector<std::string>& channels() const { return channels_; }
    bool showsOnDesktop() const { return tool_.has_value(); }

private:
    void Show(const ScheduledNotification& notification);
    void ReapFinished();

    std::optional<std::filesystem::path> tool_;
    std::vector<ScheduledNotification> scheduled_;
    std::vector<ScheduledNotification> fired_;
    std::vector<std::string> channels_;
    std::vector<pid_t> running_;
};

}  // namespace tovarra
