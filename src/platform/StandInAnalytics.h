#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/AnalyticsEvent.h"

namespace tovarra {

// The analytics service's start-up check, as the service reports it.
enum class DependencyStatus { Pending, Available, Unavailable };

// An ad-revenue record for the attribution service.
struct AdRevenueRecord {
    std::string source;
    float amount = 0.0f;
    std::string currency;
};

// Stands in for the analytics and attribution services. Like a phone SDK it keeps every event
// on the device the moment it is logged: one JSON line per event, appended to a file a standard
// log collector can ship, and flushed at once so closing the game loses none. Events handed to
// it once it has started count as sent. Its start-up check completes a fixed number of frames
// after it is asked for, so headless runs repeat exactly.
class StandInAnalytics {
public:
    static constexpr int kFramesToStart = 20;

    // The one service of the process, like the SDK's.
    static StandInAnalytics& Shared();

    // Where events are kept; an empty path keeps none (tests, runs without a profile file).
    void SetEventFile(std::filesystem::path file);
    const std::filesystem::path& eventFile() const { return eventFile_; }
    // Whether the start-up check will report the service available (the default).
    void SetAvailable(bool available) { willBeAvailable_ = available; }

    void CheckAndFixDependencies();
    // One frame passes for the start-up check.
    void Step();
    DependencyStatus status() const { return status_; }
    void EnableDataCollection() { isCollecting_ = true; }
    bool isCollecting() const { return isCollecting_; }

    // Writes the event's line at once; false when the file cannot be written (logged once).
    bool Keep(const AnalyticsEvent& event);
    // Delivers the event; only a started, collecting service takes it.
    bool Send(const AnalyticsEvent& event);
    const std::vector<AnalyticsEvent>& sent() const { return sent_; }

    void RecordAdRevenue(AdRevenueRecord record) { revenue_.push_back(std::move(record)); }
    const std::vector<AdRevenueRecord>& adRevenue() const { return revenue_; }

    // Back to a service that was never started, for a fresh run in the same process.
    void Reset();

    // The line written for an event.
    static std::string Line(const AnalyticsEvent& event);

private:
    std::filesystem::path eventFile_;
    std::vector<AnalyticsEvent> sent_;
    std::vector<AdRevenueRecord> revenue_;
    DependencyStatus status_ = DependencyStatus::Pending;
    int framesLeft_ = -1;
    bool willBeAvailable_ = true;
    bool isCollecting_ = false;
    bool warnedUnwritable_ = false;
};

}  // namespace tovarra
