#pragma once

#include <string>

#include "core/common/GameMode.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardText.h"
#include "ui/panels/Panel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// The card shown over a lost level: the level, a button that plays it again and one that goes
// home; or a notice (no more levels yet) whose button plays a level again. It stands where the
// failure and notice screens will go, so a run never ends on a screen the player cannot leave.
// A won level has its own result screen. The back key presses the main button.
class ResultPrompt : public Panel {
    TOVARRA_COMPONENT(ResultPrompt)
public:
    enum class State { Hidden, Failed, Notice };

    // A notice's heading; the game's name is the same in every language.
    static constexpr const char* kGameTitle = "Tovarra";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    // The jump key or the pad's jump button presses the card's button too, once it has popped.
    void Update() override;

    void ShowFail(int level);
    // `text` on its own; the button then plays `replayLevel` of `replayMode`.
    void ShowNotice(CardText text, int replayLevel, GameMode replayMode);
    void Hide();
    // What the button does now, as if it had been pressed.
    void Continue();
    // The home button: leaves the finished level for the home screen.
    void GoHome();
    void OnBack() override { Continue(); }
    State state() const { return state_; }

    eng::Handle<eng::GameObject> card;
    eng::Handle<eng::Label> title;
    eng::Handle<eng::Label> message;
    eng::Handle<eng::Button> button;
    // Shown over a finished level, not on a notice.
    eng::Handle<eng::Button> homeButton;
    eng::Handle<eng::Image> buttonIcon;
    // Shown only over a won level; a lost one shows none.
    eng::Handle<eng::GameObject> winBadge;
    std::string nextIcon = "sprites/ui/icon_next.svg";
    std::string retryIcon = "sprites/ui/icon_retry.svg";
    std::string playIcon = "sprites/ui/icon_play.svg";

private:
    void Show(State shown, CardText heading, CardText line, const std::string& icon);
    void WriteTexts();
    static CardText LevelHeading(int level);

    State state_ = State::Hidden;
    CardText heading_;
    CardText line_;
    eng::RoutineHandle pop_;
    bool popped_ = false;
    // Where the prefab puts the main button beside the home button (canvas reference pixels).
    float mainButtonX_ = 0.0f;
    int replayLevel_ = 1;
    GameMode replayMode_ = GameMode::Block;
};

}  // namespace tovarra
