#pragma once

#include <vector>

#include "core/common/GameMode.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class Button;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One tile of a level grid: a level the player has passed, the one to play next (which
// pulses), or one still locked.
class LevelButton : public eng::Component {
    TOVARRA_COMPONENT(LevelButton)
public:
    enum class Look { Locked, Open, Current };

    // One pulse per second at 60 frames.
    static constexpr float kPulseStepRadians = 0.10471976f;
    static constexpr float kPulseDepth = 1.0f / 13.0f;
    static constexpr float kFrameSeconds = 0.08f;
    static constexpr const char* kLockedMessageKey = "/Common/KeepPlaying";
    static constexpr const char* kLockedMessageFallback = "Keep playing to open this level!";
    static constexpr const char* kLockedTitle = "MESSAGE";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;

    void SetUp(int levelIndex, GameMode levelMode, bool selected, bool isUnlocked);
    // The tile's tap: opens the level, or says it is still locked.
    void Select();
    Look look() const;

    int level = 0;
    int mission = 0;
    int round = 0;
    eng::Handle<eng::Label> levelText;
    eng::Handle<eng::Image> panelImg;
    eng::AssetPath lockedSprite;
    eng::AssetPath unlockedSprite;
    eng::AssetPath currentSprite;
    bool isLocked = true;
    bool isSelected = false;
    GameMode mode = GameMode::Block;
    std::vector<eng::AssetPath> frameSprites;
    eng::Color passedColor = eng::Color::White();
    eng::Color currentColor = eng::Color::White();
    eng::Color lockColor = eng::Color::White();
    eng::Vec2 scaleVector{1.0f, 1.0f};
    float speedTimer = 0.1f;

private:
    void Pulse();
    void StepFrames();

    float a_ = 0.0f;
    int frame_ = 0;
};

}  // namespace tovarra
