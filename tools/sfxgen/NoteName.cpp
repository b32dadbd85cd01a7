/*
 * Converts a note name to its equal-tempered frequency by way of a MIDI note number, returning an
 * empty value for text that does not fit the pattern.
 */
#include "sfxgen/NoteName.h"

#include <cctype>
#include <cmath>

namespace sfxgen {
namespace {

constexpr double kConcertPitchHz = 440.0;
constexpr int kConcertPitchMidi = 69;

std::optional<int> SemitoneOfLetter(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) {
        return std::nullopt;
    }
    std::optional<int> semitone = SemitoneOfLetter(name[0]);
    if (!semitone) {
        return std::nullopt;
    }
    std::size_t index = 1;
    if (name[index] == '#') {
        ++*semitone;
        ++index;
    } else if (name[index] == 'b') {
        --*semitone;
        ++index;
    }
    // Just one digit may remain. The length is tested first, so "C#" is refused before an index
    // past its end is read.
    if (index + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[index]))) {
        return std::nullopt;
    }
    int octave = name[index] - '0';
    // A4 gives 5 * 12 + 9 = 69, the concert pitch; Cb4 has semitone -1 and gives 59, the same as
    // B3.
    int midi = (octave + 1) * 12 + *semitone;
    return kConcertPitchHz * std::pow(2.0, (midi - kConcertPitchMidi) / 12.0);
}

}  // namespace sfxgen
