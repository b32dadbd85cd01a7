/*
 * Shows one small card in two forms, a failed level or a notice, and acts on the answer. ShowFail
 * and ShowNotice both go through Show, which sets state_, writes the texts, arranges the buttons
 * and starts the pop animation. The main button and the Jump action both lead to Continue, which
 * retries the run or starts the notice's level depending on state_. Hide returns state_ to Hidden,
 * which makes further input do nothing until the next Show.
 */
#include "ui/ResultPrompt.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/LevelMenu.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/panels/CardPop.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ResultPrompt);

void ResultPrompt::Reflect(eng::Archive& archive) {
    archive.Field("card", card);
    archive.Field("title", title);
    archive.Field("message", message);
    archive.Field("button", button);
    archive.Field("homeButton", homeButton);
    archive.Field("buttonIcon", buttonIcon);
    archive.Field("winBadge", winBadge);
    archive.Field("nextIcon", nextIcon);
    archive.Field("retryIcon", retryIcon);
    archive.Field("playIcon", playIcon);
}

void ResultPrompt::Awake() {
    if (eng::Button* pressed = button.Get()) {
        pressed->onClick.Add(*this, [this] { Continue(); });
        // Remembers the button's laid-out position before any notice moves it to the middle, so
        // that Show can put it back for a failure.
        if (const auto* rect = pressed->gameObject().GetComponent<eng::RectTransform>()) {
            mainButtonX_ = rect->anchoredPosition.x;
        }
    }
    if (eng::Button* home = homeButton.Get()) {
        home->onClick.Add(*this, [this] { GoHome(); });
    }
    if (eng::GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
    // heading_ and line_ are kept after Show so that they can be asked for their text again here.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (state_ != State::Hidden) {
            WriteTexts();
        }
    });
}

void ResultPrompt::Update() {
    // Jump is ignored until the card has popped in; clicks on the buttons don't pass through this
    // check.
    if (state_ == State::Hidden || !popped_) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    if (input != nullptr && input->GetActionDown(eng::GameAction::Jump)) {
        Continue();
    }
}

void ResultPrompt::ShowFail(int level) {
    Show(State::Failed, LevelHeading(level), CardText::Entry("/Common/TryAgainText", "Try again"),
         retryIcon);
}

void ResultPrompt::ShowNotice(CardText text, int replayLevel, GameMode replayMode) {
    // Continue reads these two when the notice is answered. A level below 1 is raised, so 0
    // replays level 1.
    replayLevel_ = std::max(replayLevel, 1);
    replayMode_ = replayMode;
    Show(State::Notice, kGameTitle, std::move(text), playIcon);
}

// Passes a function rather than a finished string, so the word for "Level" is looked up when the
// text is asked for.
CardText ResultPrompt::LevelHeading(int level) {
    return CardText([level] {
        return eng::Localization::Shared().Get("/Common/LevelText", "Level") + " " +
               std::to_string(level);
    });
}

// Can be called while a card is already up: the new state and texts replace the old ones and the
// pop starts over.
void ResultPrompt::Show(State shown, CardText heading, CardText line, const std::string& icon) {
    state_ = shown;
    heading_ = std::move(heading);
    line_ = std::move(line);
    WriteTexts();
    if (eng::Image* picture = buttonIcon.Get()) {
        picture->SetSprite(icon);
    }
    if (eng::GameObject* badge = winBadge.Get()) {
        badge->SetActive(false);
    }
    const bool withHome = shown != State::Notice;
    if (eng::Button* home = homeButton.Get()) {
        home->gameObject().SetActive(withHome);
    }
    // Alone on a notice, the main button takes the middle of the card.
    if (eng::Button* main = button.Get()) {
        if (auto* rect = main->gameObject().GetComponent<eng::RectTransform>()) {
            // Written on each Show, as the previous one may have been of the other kind: with a
            // remembered x of 120, a notice sets 0 and the next failure restores 120.
            rect->anchoredPosition.x = withHome ? mainButtonX_ : 0.0f;
        }
    }
    Open();
    eng::GameObject* shownCard = card.Get();
    if (shownCard == nullptr) {
        return;
    }
    shownCard->SetActive(true);
    // Cleared before the new pop starts, or a value left from the last card would let Jump answer
    // this one early. The old routine is stopped so that two never drive the same card.
    popped_ = false;
    StopRoutine(pop_);
    pop_ = StartRoutine(CardPop::Run(*this, card, popped_));
}

// Stops the pop as well, so a card dismissed halfway isn't animated further while hidden.
void ResultPrompt::Hide() {
    state_ = State::Hidden;
    Close();
    StopRoutine(pop_);
    if (eng::GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
}

void ResultPrompt::Continue() {
    // Hide overwrites state_, so the kind of card is saved first. Hiding before acting also means
    // a second press finds Hidden and returns.
    const State was = state_;
    if (was == State::Hidden) {
        return;
    }
    Hide();
    if (was == State::Notice) {
        // Through the way a player starts a level, so the home screen underneath goes away.
        LevelMenu::PlayChallenge(replayLevel_, replayMode_);
        return;
    }
    if (!CurrentRun::Retry()) {
        eng::Log::Warn("ResultPrompt: no level run to go on with");
    }
}

void ResultPrompt::GoHome() {
    if (state_ == State::Hidden) {
        return;
    }
    // The card goes away before the run is closed, the same order as in Continue.
    Hide();
    CurrentRun::Close();
}

// Used by both Show and the language listener; a label that isn't there is skipped.
void ResultPrompt::WriteTexts() {
    if (eng::Label* headingLabel = title.Get()) {
        headingLabel->SetText(heading_.Text());
    }
    if (eng::Label* lineLabel = message.Get()) {
        lineLabel->SetText(line_.Text());
    }
}

}  // namespace tovarra
