// Build-time generator of the game's sounds: renders one effect or song parameter file to a WAV.
//   tovarra_sfxgen effect assets/sounds/sfx/jump.json build/generated/sounds/jump.wav
//   tovarra_sfxgen song assets/sounds/music/menu_theme.json build/generated/sounds/menu_theme.wav

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "sfxgen/EffectRenderer.h"
#include "sfxgen/ParamReader.h"
#include "sfxgen/SongRenderer.h"
#include "sfxgen/WavFile.h"

namespace {

// Returns 2 for a wrong command line, which sets it apart from the 1 that main returns when a file
// can't be read, rendered or written.
int Usage() {
    std::cerr << "usage: tovarra_sfxgen effect|song <parameters.json> <output.wav>\n";
    return 2;
}

// Any kind other than "effect" is read as a song, so main checks the word before calling this.
std::vector<int16_t> Render(const std::string& kind, const nlohmann::json& document,
                            uint32_t seed) {
    if (kind == "effect") {
        return sfxgen::RenderEffect(sfxgen::ReadEffect(document, seed));
    }
    return sfxgen::RenderSong(sfxgen::ReadSong(document, seed));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        return Usage();
    }
    const std::string kind = argv[1];
    const std::filesystem::path input = argv[2];
    const std::filesystem::path output = argv[3];
    if (kind != "effect" && kind != "song") {
        return Usage();
    }
    std::ifstream file(input);
    if (!file) {
        std::cerr << input.string() << ": cannot open\n";
        return 1;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into a message.
    nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        std::cerr << input.string() << ": not valid JSON\n";
        return 1;
    }
    try {
        // The default seed comes from the file name without folder or extension, so jump.json
        // gives "jump" in any folder, while renaming the file can change its noise. Rendering
        // finishes before the output path is touched, so a rejected parameter file leaves an
        // earlier WAV as it was.
        std::vector<int16_t> samples =
            Render(kind, document, sfxgen::SeedFromName(input.stem().string()));
        std::string error;
        if (!sfxgen::WriteFileAtomically(output, sfxgen::EncodeWav(samples), error)) {
            std::cerr << output.string() << ": " << error << "\n";
            return 1;
        }
    } catch (const sfxgen::ParamError& error) {
        std::cerr << input.string() << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
