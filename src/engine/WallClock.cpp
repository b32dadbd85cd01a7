#include "engine/WallClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days from the civil date to 1970-01-01 (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day) {
    std::chrono::year_month_day date{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace

int64_t LocalDateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
    int64_t days = seconds >= 0 ? seconds / kSecondsPerDay
                                : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    int64_t rest = seconds - days * kSecondsPerDay;
    std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    LocalDateTime result;
    result.year = static_cast<int>(date.year());
    result.month = static_cast<int>(static_cast<unsigned>(date.month()));
    result.day = static_cast<int>(static_cast<unsigned>(date.day()));
    result.hour = static_cast<int>(rest / 3600);
    result.minute = static_cast<int>((rest % 3600) / 60);
    result.second = static_cast<int>(rest % 60);
    return result;
}

std::string LocalDateTime::ToIso() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    LocalDateTime value;
    std::string copy(text);
    char separator = 0;
    int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &value.year, &value.month,
                             &value.day, &separator, &value.hour, &value.minute, &value.second);
    if (fields == 3) {
        value.hour = value.minute = value.second = 0;
    } else if (fields != 7 || (separator != 'T' && separator != ' ')) {
        return std::nullopt;
    }
    std::chrono::year_month_day date{std::chrono::year{value.year},
                                     std::chrono::month{static_cast<unsigned>(value.month)},
                                     std::chrono::day{static_cast<unsigned>(value.day)}};
    if (!date.ok() || value.hour < 0 || value.hour > 23 || value.minute < 0 || value.minute > 59 ||
        value.second < 0 || value.second > 59) {
        return std::nullopt;
    }
    return value;
}

LocalDateTime SystemWallClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

LocalDateTime ManualWallClock::Now() const {
    // A frame time of 1/60 s in float sums to a hair under a whole second now and then.
    constexpr double kRoundingSlackSeconds = 1e-4;
    return LocalDateTime::FromSeconds(
        baseSeconds_ + static_cast<int64_t>(std::floor(elapsedSeconds_ + kRoundingSlackSeconds)));
}

}  // namespace eng
