/*
 * Derives the wheel's free spin from one stored time. Readiness, seconds left and the restart all
 * rest on the gap between the device clock and the last spin, so Use begins a new period just by
 * storing the present moment.
 */
#include "economy/FreeSpin.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"

namespace tovarra {
namespace {

constexpr std::int64_t kSecondsPerHour = 3600;
constexpr std::int64_t kSecondsPerMinute = 60;

std::int64_t SecondsSinceLastSpin() {
    return PrefInfo::Now().ToSeconds() - PrefInfo::GetLastSpinTime().ToSeconds();
}

}  // namespace

bool FreeSpin::IsReady() {
    return SecondsSinceLastSpin() >= kPeriodSeconds;
}

std::int64_t FreeSpin::SecondsLeft() {
    return std::max<std::int64_t>(0, kPeriodSeconds - SecondsSinceLastSpin());
}

std::string FreeSpin::Countdown(std::int64_t secondsLeft) {
    // A negative wait counts as zero. 86345 seconds split into 23 hours, 59 minutes and 5 seconds,
    // giving "23:59:05".
    const std::int64_t s = std::max<std::int64_t>(0, secondsLeft);
    return fmt::format("{:02}:{:02}:{:02}", s / kSecondsPerHour,
                       (s / kSecondsPerMinute) % kSecondsPerMinute, s % kSecondsPerMinute);
}

void FreeSpin::Use() {
    PrefInfo::SetLastSpinTime(PrefInfo::Now());
}

bool FreeSpin::IsFirstSpinMade() {
    return PrefInfo::GetInt(pref_keys::kFirstSpin, 0) != 0;
}

void FreeSpin::MarkFirstSpin() {
    PrefInfo::SetInt(pref_keys::kFirstSpin, 1);
}

}  // namespace tovarra
