#pragma once

#include <string>
#include <vector>

#include "core/common/GameMode.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// A challenge mode's tile on the home screen: its levels done out of those open, a pulsing
// badge while some open level waits, or the campaign level that opens it.
class ModeButton : public eng::Component {
    TOVARRA_COMPONENT(ModeButton)
public:
    static constexpr float kBadgeStepRadians = 0.15707964f;
    static constexpr float kBadgeDepth = 0.125f;
    static constexpr const char* kLockedPrefix = "<sprite=4>Lv.";
    static constexpr const char* kComingSoonKey = "/Common/ComingSoonText";
    static constexpr const char* kComingSoon = "Coming soon";
    static constexpr const char* kMoreLevelsText = "More levels are coming every week\nStay tuned";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnEnable() override;

    // Reads the mode's progress again and shows it.
    void Refresh();
    void OnSelected();
    // "03/05": levels done out of those open, each at least two digits.
    static std::string ProgressText(int done, int open);
    bool badgeShown() const;

    GameMode mode = GameMode::Dungeon;
    eng::Handle<eng::Label> text;
    eng::Handle<eng::GameObject> notiObj;
    eng::Handle<eng::GameObject> panelObj;
    bool canSelect = false;
    std::vector<eng::AssetPath> iconSprites;
    std::vector<eng::AssetPath> disableSprites;
    eng::AssetPath markDoneSprite;
    eng::AssetPath noticeSprite;
    eng::AssetPath panelLockSprite;
    eng::AssetPath panelUnlockSprite;
    eng::Handle<eng::Image> notiImg;
    eng::Handle<eng::Image> img;
    eng::Handle<eng::Image> panelImg;

private:
    void ShowOpen(int open);
    void ShowLocked();
    void ShowBadge(bool shown);
    eng::Routine DoPulseBadge();

    eng::RoutineHandle pulse_;
};

}  // namespace tovarra
