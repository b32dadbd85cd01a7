/*
 * Asks for confirmation before the game ends. Awake binds both buttons, SetUp opens the card, and
 * Quit closes it and asks the world to stop, while the stay button does no more than close.
 */
#include "ui/QuitPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/PanelClick.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(QuitPanel);

void QuitPanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("messageText", messageText);
    archive.Field("quitBtn", quitBtn);
    archive.Field("stayBtn", stayBtn);
}

void QuitPanel::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, quitBtn, [this] { Quit(); });
    PanelClick::Bind(*this, stayBtn, [this] { Close(); });
}

void QuitPanel::SetUp() {
    Open();
}

void QuitPanel::Quit() {
    // A second click finds the panel closed, so the quit is requested once per opening.
    if (!isOpen()) {
        return;
    }
    eng::Log::Info("QuitPanel: the player leaves the game");
    Close();
    world().RequestQuit();
}

}  // namespace tovarra
