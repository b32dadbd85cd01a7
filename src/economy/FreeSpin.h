#pragma once

#include <cstdint>
#include <string>

namespace tovarra {

// The wheel's free spin: one a day on the device's wall clock, counted from the end of the last
// free spin ("LastSpinTime"; a fresh profile has had its last one exactly a day ago).
class FreeSpin {
public:
    static constexpr std::int64_t kPeriodSeconds = 24 * 3600;

    static bool IsReady();
    // Whole seconds until the next free spin; 0 when it is ready.
    static std::int64_t SecondsLeft();
    // The countdown's figures, "23:59:05": hours, minutes and seconds, two digits each.
    static std::string Countdown(std::int64_t secondsLeft);
    // The free spin is used now.
    static void Use();
    // The first free spin ever is made; skins show on the wheel from the next spin on.
    static bool IsFirstSpinMade();
    static void MarkFirstSpin();
};

}  // namespace tovarra
