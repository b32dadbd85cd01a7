#pragma once

#include <string>

#include "engine/Event.h"

namespace eng {
class SkeletonAnimation;
}

namespace tovarra {

// The one way every screen dresses a hero figure in a skin, and the one "refresh heroes"
// operation: whoever changes the equipped skin or pet calls `Refresh`, and every figure that
// shows it (home, the result screen, the heroes of a level in play) dresses itself anew.
class HeroSkins {
public:
    static constexpr int kDefaultSkin = 0;
    static constexpr const char* kFairyFolder = "sprites/fairies/";

    // "7_1" for skin 7 on hero 0, "7_2" on hero 1.
    static std::string SkinName(int skin, int heroId);
    // Dresses `figure` in `skin`; a skin the skeleton lacks shows the default skin instead, with
    // a log line, so a catalogue ahead of its art never leaves a hero in the wrong colours.
    // Returns the skin shown.
    static int Dress(eng::SkeletonAnimation& figure, int skin, int heroId);
    // Dresses `figure` in the equipped skin.
    static int DressEquipped(eng::SkeletonAnimation& figure, int heroId);

    // The companion fairy that flies beside hero `heroId` in `skin`: the picture's asset path, or
    // empty for a skin without one. Skins gain a fairy by having its picture, so art alone
    // decides which skins bring one.
    static std::string FairyPicture(int skin, int heroId);

    static void Refresh();
    static eng::Event<>& onRefresh();
};

}  // namespace tovarra
