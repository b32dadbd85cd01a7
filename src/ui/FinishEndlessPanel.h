#pragma once

#include <string>

#include "core/common/GameMode.h"
#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"
#include "ui/panels/CardText.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace tovarra {

// Says that no level waits where the player asked for one: past the last level of a mode, or
// when a level's map could not be read. Its main button plays the last level reached again;
// home (and the back key) just closes it over the home screen.
class FinishEndlessPanel : public CardPanel, public Singleton<FinishEndlessPanel> {
    TOVARRA_COMPONENT(FinishEndlessPanel)
public:
    static constexpr float kClipVolume = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    // The jump key presses the main button too, once the card has popped up.
    void Update() override;

    // The message follows the language while the panel is up.
    void SetUp(CardText message);
    // The main button: plays the level before the one that could not be had.
    void Continue();
    void Home();
    void OnBack() override { Home(); }

    std::string shownMessage;
    int replayLevel() const { return replayLevel_; }

    eng::Handle<eng::Label> messageText;
    eng::Handle<eng::Button> playButton;
    eng::Handle<eng::Button> homeButton;
    std::string clip = "popUpOpen";

private:
    void WriteMessage();

    CardText message_;
    int replayLevel_ = 1;
    GameMode replayMode_ = GameMode::Block;
};

}  // namespace tovarra
