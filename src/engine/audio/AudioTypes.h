#pragma once

#include <cstdint>

#include "engine/Archive.h"

namespace eng {

// Names one playing sound inside an AudioSystem; 0 is no sound.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

// Which of the player's volume settings a sound follows.
enum class AudioCategory { Sfx, Music };

// What a backend needs to hear one voice: `volume` as asked for, `gain` after the category and
// master volumes and mute (0 to 1).
struct VoiceMix {
    float volume = 1.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    AudioCategory category = AudioCategory::Sfx;
};

}  // namespace eng

TOVARRA_ENUM_NAMES(eng::AudioCategory, "Sfx", "Music");
