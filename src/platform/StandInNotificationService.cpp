/*
 * Holds reminders in memory and moves each from the scheduled list to the fired list when Poll is
 * given a time at or past its fire time. If a desktop tool was found at construction, Poll also
 * starts it as a child process for the reminder. Finished children are collected at the next Poll
 * or at destruction, so they don't linger as zombies.
 */
#include "platform/StandInNotificationService.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"

extern char** environ;

namespace tovarra {

StandInNotificationService::StandInNotificationService(bool desktop) {
    if (desktop) {
        tool_ = FindOnPath(kDesktopTool);
    }
}

StandInNotificationService::~StandInNotificationService() {
    ReapFinished();
}

std::optional<std::filesystem::path> StandInNotificationService::FindOnPath(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return std::nullopt;
    }
    std::string_view rest(path);
    while (!rest.empty()) {
        // The last folder has no colon after it: substr with npos then takes all that is left, and
        // rest becomes empty to end the loop.
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (folder.empty()) {
            continue;
        }
        std::filesystem::path candidate = std::filesystem::path(folder) / name;
        std::error_code error;
        // With the error code, a folder that cannot be read counts as no match instead of
        // throwing.
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

void StandInNotificationService::RegisterChannel(const std::string& id, const std::string&,
                                                 const std::string&) {
    if (std::find(channels_.begin(), channels_.end(), id) == channels_.end()) {
        channels_.push_back(id);
    }
}

void StandInNotificationService::Send(const ScheduledNotification& notification) {
    // An id is scheduled at most once: sending it again replaces the earlier reminder.
    std::erase_if(scheduled_,
                  [&](const ScheduledNotification& n) { return n.id == notification.id; });
    scheduled_.push_back(notification);
}

void StandInNotificationService::CancelAll() {
    scheduled_.clear();
}

void StandInNotificationService::Poll(const eng::LocalDateTime& now) {
    ReapFinished();
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
        if (it->fireTime <= now) {
            Show(*it);
            fired_.push_back(std::move(*it));
            it = scheduled_.erase(it);
        } else {
            ++it;
        }
    }
}

// The texts go to the tool as separate arguments, never through a shell.
void StandInNotificationService::Show(const ScheduledNotification& notification) {
    if (!tool_) {
        return;
    }
    // posix_spawn takes non-const char pointers, so the texts are copied; the copies need to last
    // only until the call returns.
    std::string program = tool_->string();
    std::string appName = "--app-name=Tovarra";
    std::string title = notification.title;
    std::string message = notification.message;
    char* argv[] = {program.data(), appName.data(), title.data(), message.data(), nullptr};
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        eng::Log::Warn("Notifications: {} could not be started (error {})", kDesktopTool, failed);
        return;
    }
    running_.push_back(child);
}

void StandInNotificationService::ReapFinished() {
    std::erase_if(running_, [](pid_t child) {
        int status = 0;
        // WNOHANG gives 0 while the child still runs, which keeps it listed; a finished child or
        // an error drops the entry.
        return ::waitpid(child, &status, WNOHANG) != 0;
    });
}

}  // namespace tovarra
