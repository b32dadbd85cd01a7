/*
 * Shows one level of a grid and hands a press on it to the panel that owns the choice. SetUp()
 * stores the level, mode and state, and look() turns that state into the number's colour and the
 * picture. Update() then animates a selected button only, while a press runs Select(), which
 * either shows the locked message or passes this button to the panel for its mode.
 */
#include "ui/LevelButton.h"

#include <cmath>

#include "core/common/LevelMenu.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/LevelChallengePanel.h"
#include "ui/MessagePanel.h"
#include "ui/SelectLevelPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LevelButton);

void LevelButton::Reflect(eng::Archive& archive) {
    archive.Field("level", level);
    archive.Field("mission", mission);
    archive.Field("round", round);
    archive.Field("levelText", levelText);
    archive.Field("panelImg", panelImg);
    archive.Field("lockedSprite", lockedSprite);
    archive.Field("unlockedSprite", unlockedSprite);
    archive.Field("currentSprite", currentSprite);
    archive.Field("isLocked", isLocked);
    archive.Field("isSelected", isSelected);
    archive.Field("mode", mode);
    archive.Field("frameSprites", frameSprites);
    archive.Field("passedColor", passedColor);
    archive.Field("currentColor", currentColor);
    archive.Field("lockColor", lockColor);
    archive.Field("scaleVector", scaleVector);
    archive.Field("speedTimer", speedTimer);
}

void LevelButton::Awake() {
    if (eng::Button* button = GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { Select(); });
    }
}

LevelButton::Look LevelButton::look() const {
    // Selection is tested first, so a button that is both selected and locked is drawn as current.
    // Select() goes by isLocked and not by this look.
    if (isSelected) {
        return Look::Current;
    }
    return isLocked ? Look::Locked : Look::Open;
}

void LevelButton::SetUp(int levelIndex, GameMode levelMode, bool selected, bool isUnlocked) {
    mode = levelMode;
    level = levelIndex;
    isSelected = selected;
    // Test mode opens every level, whatever the caller passes.
    isLocked = !LevelMenu::IsTest() && !isUnlocked;
    const Look shown = look();
    if (eng::Label* number = levelText.Get()) {
        // Levels count from zero but are shown from one, so index 0 reads "1".
        number->SetText(std::to_string(levelIndex + 1));
        number->color = shown == Look::Current  ? currentColor
                        : shown == Look::Locked ? lockColor
                                                : passedColor;
    }
    if (eng::Image* image = panelImg.Get()) {
        const eng::AssetPath& sprite = shown == Look::Current  ? currentSprite
                                       : shown == Look::Locked ? lockedSprite
                                                               : unlockedSprite;
        image->SetSprite(sprite.path);
    }
    // Restarting the phase and the scale keeps a button that was pulsing from staying enlarged or
    // shrunk once it is no longer selected.
    a_ = 0.0f;
    frame_ = 0;
    scaleVector = {1.0f, 1.0f};
    gameObject().SetLocalScale({1.0f, 1.0f});
}

void LevelButton::Update() {
    if (!isSelected) {
        return;
    }
    Pulse();
    StepFrames();
}

void LevelButton::Pulse() {
    // The scale applied here was worked out on the previous call, so the first frame after SetUp()
    // draws at exactly 1. The phase moves a fixed step per call, and the scale stays within
    // kPulseDepth of 1.
    gameObject().SetLocalScale(scaleVector);
    const float s = 1.0f + std::sin(a_) * kPulseDepth;
    scaleVector = {s, s};
    a_ += kPulseStepRadians;
}

void LevelButton::StepFrames() {
    if (frameSprites.empty()) {
        return;
    }
    const std::string& shown =
        frameSprites[static_cast<std::size_t>(frame_) % frameSprites.size()].path;
    eng::Image* image = panelImg.Get();
    // The sprite is set only when its path differs, not on every update.
    if (image != nullptr && image->sprite.path != shown) {
        image->SetSprite(shown);
    }
    if (speedTimer > 0.0f) {
        speedTimer -= time().deltaTime();
    } else {
        // The new frame is drawn on the next update, then held until the timer has run down again.
        ++frame_;
        speedTimer = kFrameSeconds;
    }
}

void LevelButton::Select() {
    if (isLocked) {
        if (MessagePanel* message = MessagePanel::Instance()) {
            message->SetUp(
                eng::Localization::Shared().Get(kLockedMessageKey, kLockedMessageFallback),
                kLockedTitle);
        }
        return;
    }
    eng::Log::Info("ON SELECTED: {} {}", ModeName(mode), level);
    if (mode != GameMode::Block) {
        if (LevelChallengePanel* grid = LevelChallengePanel::Instance()) {
            grid->OnSelected(*this);
        }
    } else if (SelectLevelPanel* grid = SelectLevelPanel::Instance()) {
        grid->OnSelected(*this);
    }
}

}  // namespace tovarra
