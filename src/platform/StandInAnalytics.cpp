/*
 * Keeps analytics events in two independent ways. Keep appends an event to the event file whatever
 * the service's state, while Send stores it in memory only once the start-up check has ended in
 * Available and collection is on. CheckAndFixDependencies starts that check and calls to Step move
 * it on, so without both nothing is sent.
 */
#include "platform/StandInAnalytics.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/Log.h"

namespace tovarra {

StandInAnalytics& StandInAnalytics::Shared() {
    static StandInAnalytics service;
    return service;
}

void StandInAnalytics::SetEventFile(std::filesystem::path file) {
    eventFile_ = std::move(file);
    warnedUnwritable_ = false;
}

void StandInAnalytics::CheckAndFixDependencies() {
    // Asking again during the countdown or after a result changes nothing until Reset.
    if (status_ == DependencyStatus::Pending && framesLeft_ < 0) {
        framesLeft_ = kFramesToStart;
    }
}

void StandInAnalytics::Step() {
    if (framesLeft_ < 0) {
        return;
    }
    // The countdown takes 20 calls and the result comes on the 21st.
    if (framesLeft_ > 0) {
        --framesLeft_;
        return;
    }
    framesLeft_ = -1;
    status_ = willBeAvailable_ ? DependencyStatus::Available : DependencyStatus::Unavailable;
}

std::string StandInAnalytics::Line(const AnalyticsEvent& event) {
    nlohmann::json parameters = nlohmann::json::object();
    for (const AnalyticsParameter& parameter : event.parameters) {
        parameters[parameter.name] =
            parameter.isNumber ? nlohmann::json(parameter.number) : nlohmann::json(parameter.text);
    }
    nlohmann::json line{{"time", event.clock}, {"event", event.name}, {"parameters", parameters}};
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool StandInAnalytics::Keep(const AnalyticsEvent& event) {
    if (eventFile_.empty()) {
        return true;
    }
    std::ofstream file(eventFile_, std::ios::app | std::ios::binary);
    file << Line(event) << '\n';
    file.flush();
    if (!file && !warnedUnwritable_) {
        warnedUnwritable_ = true;
        eng::Log::Warn("analytics: events cannot be written to {}", eventFile_.string());
    }
    return static_cast<bool>(file);
}

bool StandInAnalytics::Send(const AnalyticsEvent& event) {
    if (status_ != DependencyStatus::Available || !isCollecting_) {
        return false;
    }
    sent_.push_back(event);
    return true;
}

// The event file and its warning flag stay as they were.
void StandInAnalytics::Reset() {
    sent_.clear();
    revenue_.clear();
    status_ = DependencyStatus::Pending;
    framesLeft_ = -1;
    willBeAvailable_ = true;
    isCollecting_ = false;
}

}  // namespace tovarra
