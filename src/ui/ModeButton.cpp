/*
 * Draws one challenge mode's progress on its tile and answers a tap on it. Enabling the tile or
 * changing the language leads to Refresh, which reads the level counts and hands over to ShowOpen
 * or ShowLocked. Those two set the sprite, caption, canSelect and badge together, so the tile's
 * parts agree. The badge's pulse is a routine held in pulse_, which ShowBadge stops before it
 * starts another.
 */
#include "ui/ModeButton.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/common/LevelMenu.h"
#include "core/common/PrefInfo.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/FinishEndlessPanel.h"
#include "ui/LevelChallengePanel.h"

namespace tovarra {
namespace {

void SetSprite(const eng::Handle<eng::Image>& image, const std::string& path) {
    if (eng::Image* shown = image.Get()) {
        shown->SetSprite(path);
    }
}

// Mode numbers count from 1 and the list from 0, so mode number 3 reads entry 2. A number outside
// the list gives an empty path instead of reading past the end.
std::string SpriteFor(const std::vector<eng::AssetPath>& sprites, GameMode mode) {
    const int index = ModeNumber(mode) - 1;
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        return {};
    }
    return sprites[static_cast<std::size_t>(index)].path;
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(ModeButton);

void ModeButton::Reflect(eng::Archive& archive) {
    archive.Field("mode", mode);
    archive.Field("text", text);
    archive.Field("notiObj", notiObj);
    archive.Field("panelObj", panelObj);
    archive.Field("iconSprites", iconSprites);
    archive.Field("disableSprites", disableSprites);
    archive.Field("markDoneSprite", markDoneSprite);
    archive.Field("noticeSprite", noticeSprite);
    archive.Field("panelLockSprite", panelLockSprite);
    archive.Field("panelUnlockSprite", panelUnlockSprite);
    archive.Field("notiImg", notiImg);
    archive.Field("img", img);
    archive.Field("panelImg", panelImg);
}

void ModeButton::Awake() {
    if (eng::Button* button = GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { OnSelected(); });
    }
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        // A hidden tile can skip the change, since OnEnable refreshes it when it is shown again.
        if (enabled() && gameObject().activeInHierarchy()) {
            Refresh();
        }
    });
}

void ModeButton::OnEnable() {
    Refresh();
}

std::string ModeButton::ProgressText(int done, int open) {
    return fmt::format("{:02}/{:02}", done, open);
}

bool ModeButton::badgeShown() const {
    const eng::GameObject* badge = notiObj.Get();
    return badge != nullptr && badge->activeSelf();
}

void ModeButton::Refresh() {
    const int total = LevelMenu::TotalLevel(mode).value_or(0);
    // Levels beyond those that exist do not count: 15 open with a total of 10 gives 10. An unknown
    // total counts as 0, which shows the tile as locked.
    const int open = std::min(LevelMenu::GetMaxLevel(mode), total);
    SetSprite(img, {});
    // The lock panel is the starting state; ShowOpen replaces it, while ShowLocked leaves it in
    // place.
    SetSprite(panelImg, panelLockSprite.path);
    if (open > 0) {
        ShowOpen(open);
    } else {
        ShowLocked();
    }
}

void ModeButton::ShowOpen(int open) {
    SetSprite(img, SpriteFor(iconSprites, mode));
    canSelect = true;
    // The stored figure includes the level the player is at, so a value of 4 means 3 done. With 5
    // open the tile reads "03/05", and the badge shows because 3 is less than 5.
    const int done = PrefInfo::GetTotalUnlockedLevel(mode) - 1;
    if (eng::Label* label = text.Get()) {
        label->SetText(ProgressText(done, open));
    }
    SetSprite(panelImg, panelUnlockSprite.path);
    ShowBadge(done < open);
}

void ModeButton::ShowLocked() {
    ShowBadge(false);
    canSelect = false;
    SetSprite(img, SpriteFor(disableSprites, mode));
    const int total = LevelMenu::TotalLevel(mode).value_or(0);
    const int opensAt = LevelMenu::FirstUnlockLevel(mode);
    // A mode opened by no campaign level there is cannot be reached yet.
    const int campaign = LevelMenu::TotalLevel(GameMode::Block).value_or(0);
    // If the mode opens at level 20 and the campaign has 15 levels, the tile shows the coming-soon
    // text instead of a level number.
    const bool reachable = total > 0 && opensAt <= campaign;
    if (eng::Label* label = text.Get()) {
        label->SetText(reachable ? kLockedPrefix + std::to_string(opensAt)
                                 : eng::Localization::Shared().Get(kComingSoonKey, kComingSoon));
    }
}

void ModeButton::ShowBadge(bool shown) {
    // The old pulse must end before the scale is reset, or it would go on changing the scale and
    // run beside the new one.
    StopRoutine(pulse_);
    eng::GameObject* badge = notiObj.Get();
    if (badge == nullptr) {
        return;
    }
    badge->SetLocalScale({1.0f, 1.0f});
    badge->SetActive(shown);
    if (shown && gameObject().activeInHierarchy()) {
        pulse_ = StartRoutine(DoPulseBadge());
    }
}

eng::Routine ModeButton::DoPulseBadge() {
    float angle = 0.0f;
    while (true) {
        // The step is a fortieth of a full turn, so the badge swings between 0.875 and 1.125 of
        // its size once in 40 frames.
        angle += kBadgeStepRadians;
        const float s = 1.0f + kBadgeDepth * std::sin(angle);
        if (eng::GameObject* badge = notiObj.Get()) {
            badge->SetLocalScale({s, s});
        }
        co_await eng::NextFrame{};
    }
}

void ModeButton::OnSelected() {
    // Only these two modes lead to the level grid; the others, or a mode with no levels, get the
    // message about coming levels.
    const bool hasGrid = mode == GameMode::Dungeon || mode == GameMode::Dig;
    if (!hasGrid || LevelMenu::TotalLevel(mode).value_or(0) <= 0) {
        if (FinishEndlessPanel* panel = FinishEndlessPanel::Instance()) {
            panel->SetUp(kMoreLevelsText);
        }
        return;
    }
    LevelChallengePanel::OpenChallengeGrid(mode);
}

}  // namespace tovarra
