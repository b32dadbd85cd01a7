#pragma once

#include <optional>
#include <string_view>

namespace sfxgen {

// "A4" is 440 Hz; accepts sharps ("F#3") and flats ("Bb2"), octaves 0 to 9.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace sfxgen
