#pragma once

#include <cstdint>
#include <span>

namespace tovarra {

// The device's vibrator, standing in as a gamepad's rumble where one is plugged in; nothing
// elsewhere. Every call respects the player's vibration switch ("Vibration" in the profile).
class Vibration {
public:
    static constexpr std::uint32_t kDefaultMilliseconds = 400;

    static void Vibrate();
    static void Vibrate(std::uint32_t milliseconds);
    // Pattern of alternating pause and buzz durations in milliseconds; `repeat` is ignored, as
    // a rumble cannot loop, so the pattern plays once.
    static void Vibrate(std::span<const std::uint32_t> pattern, int repeat);
    static void Cancel();
    static bool HasVibrator() { return true; }
    static bool isAndroid() { return true; }

    // What the switch let through so far, for tests and the driver.
    static int requestCount();
    static std::uint32_t lastMilliseconds();

private:
    static void Rumble(std::uint32_t milliseconds);
};

}  // namespace tovarra
