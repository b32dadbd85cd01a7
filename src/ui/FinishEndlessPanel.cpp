/*
 * Tells the player that there is no level to play and offers the last one again. SetUp stores the
 * message and the level and mode to replay, then opens the card; Continue later uses those stored
 * values, whatever the current run has become by then. The jump key acts as the main button.
 */
#include "ui/FinishEndlessPanel.h"

#include <algorithm>

#include "core/common/CurrentRun.h"
#include "core/common/LevelMenu.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/SoundManager.h"
#include "ui/PanelClick.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(FinishEndlessPanel);

void FinishEndlessPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("messageText", messageText);
    archive.Field("playButton", playButton);
    archive.Field("homeButton", homeButton);
    archive.Field("clip", clip);
}

void FinishEndlessPanel::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, playButton, [this] { Continue(); });
    PanelClick::Bind(*this, homeButton, [this] { Home(); });
    // message_ is kept as a CardText, not as finished words, so its text can be fetched again in
    // the new language. A closed panel is skipped, as SetUp writes the message anyway.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        if (isOpen()) {
            WriteMessage();
        }
    });
}

void FinishEndlessPanel::Update() {
    if (!isOpen() || !isPopped()) {
        return;
    }
    const auto* input = world().GetSystem<eng::InputState>();
    if (input != nullptr && input->GetActionDown(eng::GameAction::Jump)) {
        PanelClick::PlayClick();
        Continue();
    }
}

// The replay level is one below the run's: 21 gives 20, while level 1, or no live run, gives 1.
void FinishEndlessPanel::SetUp(CardText message) {
    message_ = std::move(message);
    shownMessage = message_.Text();
    eng::Log::Info("FinishEndlessPanel.SetUp message='{}'", shownMessage);
    // The run asked for a level past the last one there is; the one before it was played.
    replayLevel_ = std::max(1, CurrentRun::IsLive() ? CurrentRun::Level() - 1 : 1);
    replayMode_ = CurrentRun::Mode();
    WriteMessage();
    if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !clip.empty()) {
        sound->PlaySFX(std::string_view(clip), kClipVolume);
    }
    Open();
}

void FinishEndlessPanel::WriteMessage() {
    shownMessage = message_.Text();
    if (eng::Label* label = messageText.Get()) {
        label->SetText(shownMessage);
    }
}

void FinishEndlessPanel::Continue() {
    if (!isOpen()) {
        return;
    }
    Close();
    // Through the way a player starts a level, so the home screen underneath goes away.
    LevelMenu::PlayChallenge(replayLevel_, replayMode_);
}

void FinishEndlessPanel::Home() {
    Close();
}

}  // namespace tovarra
