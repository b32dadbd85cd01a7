/*
 * Finds a font file, and the face inside it, for a language code. The code selects a candidate
 * list, which is walked in order until a file exists on disk; a collection is then probed through
 * SDL_ttf for the wanted family. Answers are cached per language, including fallbacks and
 * failures, so the disk search and the warning happen once for each code.
 */
#include "engine/i18n/FontCatalog.h"

#include <SDL_ttf.h>

#include <array>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace eng {
namespace {

// Order is preference: the first candidate with an existing file wins. An empty family skips the
// face probe and uses the index as given.
constexpr std::array<FontCatalog::Candidate, 4> kLatinFonts = {{
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "", 0},
    {"/usr/share/fonts/TTF/DejaVuSans.ttf", "", 0},
    {"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "", 0},
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "", 0},
}};

// Face 1 is the Korean face in the Debian build of the collection; the family name is checked
// when SDL_ttf can read the file, in case another build orders its faces differently.
constexpr std::array<FontCatalog::Candidate, 4> kKoreanFonts = {{
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK KR", 1},
    {"/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK KR", 1},
    {"/usr/share/fonts/opentype/noto/NotoSansCJKkr-Regular.otf", "", 0},
    {"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "", 0},
}};

// Probed fonts are only asked for their face count and names, so the size does not affect the
// result.
constexpr int kProbePointSize = 12;

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool IsFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Returns the guess when there is no family to look for, SDL_ttf cannot start, the file does not
// open or no face matches. SDL_ttf counts its initialisations, so the TTF_Quit below undoes only
// this call's TTF_Init.
int FaceIndexOf(const std::filesystem::path& path, std::string_view family, int guess) {
    if (family.empty() || TTF_Init() != 0) {
        return guess;
    }
    int found = guess;
    // Face 0 is opened just to learn how many faces the file has.
    if (TTF_Font* first = TTF_OpenFontIndex(path.c_str(), kProbePointSize, 0)) {
        const long faces = TTF_FontFaces(first);
        TTF_CloseFont(first);
        for (long index = 0; index < faces; ++index) {
            TTF_Font* face = TTF_OpenFontIndex(path.c_str(), kProbePointSize, index);
            if (face == nullptr) {
                continue;
            }
            const char* name = TTF_FontFaceFamilyName(face);
            // Compared before closing, since the name belongs to the open font.
            const bool matches = name != nullptr && family == name;
            TTF_CloseFont(face);
            if (matches) {
                found = static_cast<int>(index);
                break;
            }
        }
    }
    TTF_Quit();
    return found;
}

}  // namespace

std::span<const FontCatalog::Candidate> FontCatalog::CandidatesFor(std::string_view language) {
    if (language == "kr" || language == "ko") {
        return kKoreanFonts;
    }
    return kLatinFonts;
}

FontFace FontCatalog::Resolve(std::span<const Candidate> candidates) const {
    for (const Candidate& candidate : candidates) {
        const std::filesystem::path system(candidate.path);
        // Only the file name is kept, so /usr/share/fonts/TTF/DejaVuSans.ttf is sought as
        // DejaVuSans.ttf in the fonts folder. The bundled copy wins within one candidate, but an
        // earlier candidate's system file still beats a later one's bundled copy.
        const std::filesystem::path bundled = Resources::Resolve("fonts") / system.filename();
        for (const std::filesystem::path& path : {bundled, system}) {
            if (IsFile(path)) {
                return FontFace{path, FaceIndexOf(path, candidate.family, candidate.faceIndex)};
            }
        }
    }
    return {};
}

FontFace FontCatalog::FontFor(std::string_view language) {
    if (auto it = cache_.find(language); it != cache_.end()) {
        return it->second;
    }
    FontFace face = Resolve(CandidatesFor(language));
    if (!face.found()) {
        face = Resolve(kLatinFonts);
        Log::Warn(
            "No font installed for language '{}'; {}", language,
            face.found() ? "using " + face.path.string() : std::string("texts cannot be drawn"));
    }
    // Stored under the requested code even when the Latin font stood in, so a font installed later
    // is not noticed by this catalog.
    cache_.emplace(std::string(language), face);
    return face;
}

}  // namespace eng
