#pragma once

#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// A font file and, for collections (.ttc), which face in it.
struct FontFace {
    std::filesystem::path path;
    int faceIndex = 0;
    bool found() const { return !path.empty(); }
};

// Which installed font draws each language. Fonts come from the system's font packages (DejaVu
// for Latin scripts and Vietnamese, Noto CJK for Korean); a copy under the assets' fonts folder
// wins, for platforms without those packages. Missing fonts fall back to the Latin font, then
// to nothing, with a log line.
class FontCatalog {
public:
    struct Candidate {
        std::string_view path;
        std::string_view family;  // the face to pick in a collection; empty for single fonts
        int faceIndex;            // used when the family cannot be checked
    };

    static std::span<const Candidate> CandidatesFor(std::string_view language);

    FontFace FontFor(std::string_view language);

private:
    FontFace Resolve(std::span<const Candidate> candidates) const;

    std::map<std::string, FontFace, std::less<>> cache_;
};

}  // namespace eng
