/*
 * Converts local date-times between calendar fields, a count of seconds and ISO text, and reads
 * the time for the system clock and the manual one. The seconds count ties it together: date
 * arithmetic goes through ToSeconds and FromSeconds, and ManualWallClock adds its elapsed time to
 * such a count. Every day has 86400 seconds here, since no time zone or daylight saving shift
 * enters the conversion.
 */
#include "engine/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace eng {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Exactly `count` decimal digits at `at`; from_chars alone would also take a sign.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    const std::string_view digits = text.substr(at, count);
    // Near the end of the text substr returns fewer characters than asked for, which the size test
    // catches. `at` itself must lie within the text, or substr throws; ParseIso checks the length
    // first.
    if (digits.size() != count ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return std::from_chars(digits.data(), digits.data() + digits.size(), out).ec == std::errc{};
}

// Days from the civil date to 1970-01-01 (proleptic Gregorian calendar).
int64_t DaysFromCivil(int year, int month, int day) {
    std::chrono::year_month_day date{std::chrono::year{year},
                                     std::chrono::month{static_cast<unsigned>(month)},
                                     std::chrono::day{static_cast<unsigned>(day)}};
    // Dates before 1970 count as negative: 1969-12-31 gives -1.
    return std::chrono::sys_days{date}.time_since_epoch().count();
}

}  // namespace

int64_t LocalDateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
    // Rounds down, not towards zero, so the time of day stays positive before 1970. For -1 second
    // this gives -((1 + 86399) / 86400) = -1 day, leaving 86399 seconds: 1969-12-31T23:59:59.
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

// Zero padding gives the 19 characters ParseIso reads back, for years 0 to 9999.
std::string LocalDateTime::ToIso() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(std::string_view text) {
    // "YYYY-MM-DD", or that with "THH:MM:SS" (or a space for the T) after it; nothing else, so
    // a stray zone letter or trailing word is an error instead of being dropped.
    constexpr std::size_t kDateLength = 10;
    constexpr std::size_t kDateTimeLength = 19;
    // The length check comes first because the fixed positions below are indexed directly.
    if (text.size() != kDateLength && text.size() != kDateTimeLength) {
        return std::nullopt;
    }
    LocalDateTime value;
    const bool fieldsRead = ReadDigits(text, 0, 4, value.year) && text[4] == '-' &&
                            ReadDigits(text, 5, 2, value.month) && text[7] == '-' &&
                            ReadDigits(text, 8, 2, value.day);
    if (!fieldsRead) {
        return std::nullopt;
    }
    if (text.size() == kDateTimeLength) {
        const bool timeRead = (text[10] == 'T' || text[10] == ' ') &&
                              ReadDigits(text, 11, 2, value.hour) && text[13] == ':' &&
                              ReadDigits(text, 14, 2, value.minute) && text[16] == ':' &&
                              ReadDigits(text, 17, 2, value.second);
        if (!timeRead) {
            return std::nullopt;
        }
    }
    // Digits alone can still spell an impossible date: 2025-02-29 fails ok() while 2024-02-29
    // passes. The time needs only upper limits because ReadDigits accepts no sign.
    std::chrono::year_month_day date{std::chrono::year{value.year},
                                     std::chrono::month{static_cast<unsigned>(value.month)},
                                     std::chrono::day{static_cast<unsigned>(value.day)}};
    if (!date.ok() || value.hour > 23 || value.minute > 59 || value.second > 59) {
        return std::nullopt;
    }
    return value;
}

LocalDateTime SystemWallClock::Now() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// floor, unlike a plain cast, also rounds negative elapsed time down: -0.5 s reads as the second
// before the base. With the slack, 0.99995 s already counts as one second.
LocalDateTime ManualWallClock::Now() const {
    // A frame time of 1/60 s in float sums to a hair under a whole second now and then.
    constexpr double kRoundingSlackSeconds = 1e-4;
    return LocalDateTime::FromSeconds(
        baseSeconds_ + static_cast<int64_t>(std::floor(elapsedSeconds_ + kRoundingSlackSeconds)));
}

}  // namespace eng
