/*
 * Turns vibration requests into rumble on the open game controllers while the player's switch is
 * on. The overloads of Vibrate all end in the one that takes a duration, which checks the switch
 * and calls Rumble. Rumble counts the request in one record shared by the whole process, whether
 * or not a pad is there to shake.
 */
#include "services/Vibration.h"

#include <SDL.h>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"

namespace tovarra {
namespace {

// Strong enough to feel in the hand, as a phone's short buzz is.
constexpr Uint16 kLowFrequencyStrength = 0x8000;
// SDL's motor strength runs from 0 to 0xFFFF, so the low motor gets about half and the high one
// about three quarters.
constexpr Uint16 kHighFrequencyStrength = 0xC000;

struct VibrationRecord {
    int requests = 0;
    std::uint32_t lastMilliseconds = 0;
};

VibrationRecord& Record() {
    static VibrationRecord record;
    return record;
}

bool IsSwitchedOn() {
    return PrefInfo::GetFlag(pref_keys::kVibration, true);
}

template <typename Each>
void ForEachGamepad(Each each) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        // Finds only pads that are already open; one that is plugged in but not open gives null
        // and is skipped.
        if (SDL_GameController* pad =
                SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i))) {
            each(pad);
        }
    }
}

}  // namespace

void Vibration::Vibrate() {
    Vibrate(kDefaultMilliseconds);
}

void Vibration::Vibrate(std::uint32_t milliseconds) {
    if (IsSwitchedOn()) {
        Rumble(milliseconds);
    }
}

void Vibration::Vibrate(std::span<const std::uint32_t> pattern, int /*repeat*/) {
    std::uint32_t buzz = 0;
    // Index 0 is a pause, so the buzzes sit at odd indexes. Their sum plays as one unbroken buzz:
    // {0, 100, 50, 200} gives 300 ms. A pattern with no buzz still makes a request, of 0 ms.
    for (std::size_t i = 1; i < pattern.size(); i += 2) {
        buzz += pattern[i];
    }
    Vibrate(buzz);
}

void Vibration::Cancel() {
    // The switch is not asked, so a rumble begun before it was turned off can still be stopped.
    ForEachGamepad([](SDL_GameController* pad) { SDL_GameControllerRumble(pad, 0, 0, 0); });
}

void Vibration::Rumble(std::uint32_t milliseconds) {
    ++Record().requests;
    Record().lastMilliseconds = milliseconds;
    ForEachGamepad([milliseconds](SDL_GameController* pad) {
        SDL_GameControllerRumble(pad, kLowFrequencyStrength, kHighFrequencyStrength, milliseconds);
    });
}

int Vibration::requestCount() {
    return Record().requests;
}

std::uint32_t Vibration::lastMilliseconds() {
    return Record().lastMilliseconds;
}

}  // namespace tovarra
