#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Calendar date and time on the device's local wall clock, to the second.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;

    // Seconds since 1970-01-01T00:00:00 counted on the local calendar (no time zone involved).
    int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(int64_t seconds);
    LocalDateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }
    LocalDateTime AddDays(int days) const { return AddSeconds(int64_t{days} * 86400); }
    LocalDateTime Date() const { return {year, month, day, 0, 0, 0}; }

    // ISO form "YYYY-MM-DDTHH:MM:SS".
    std::string ToIso() const;
    static std::optional<LocalDateTime> ParseIso(std::string_view text);
};

// The device's local wall clock, independent of game time. Headless runs inject a manual one.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalDateTime Now() const = 0;
    // Called once per frame with real elapsed seconds.
    virtual void Advance(double seconds) {}
};

class SystemWallClock final : public WallClock {
public:
    LocalDateTime Now() const override;
};

// A clock set by hand that moves on with the frames it is advanced by, so runs stay repeatable.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(LocalDateTime start) : baseSeconds_(start.ToSeconds()) {}
    LocalDateTime Now() const override;
    void Advance(double seconds) override { elapsedSeconds_ += seconds; }
    void Set(LocalDateTime value) {
        baseSeconds_ = value.ToSeconds();
        elapsedSeconds_ = 0.0;
    }
    void AddSeconds(double seconds) { elapsedSeconds_ += seconds; }

private:
    // The calendar part stays an exact integer; only the small elapsed part is a double, so
    // sixty 1/60 s frames read as exactly one more second.
    int64_t baseSeconds_;
    double elapsedSeconds_ = 0.0;
};

}  // namespace eng
