#include "ui/GameUI.h"

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "ui/ContinuePanel.h"
#include "ui/PausePanel.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GameUI);

void GameUI::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("resultPrompt", resultPrompt);
}

void GameUI::HidePrompt() {
    if (ResultPrompt* prompt = resultPrompt.Get()) {
        prompt->Hide();
    }
}

void GameUI::SetUp(int newLevel, GameMode newMode) {
    level = newLevel;
    mode = newMode;
    isActive = true;
    shownResult.reset();
    shownResultFail.reset();
    HidePrompt();
    Open();
    eng::Log::Info("GameUI.SetUp level={} mode={}", level, ModeName(mode));
}

void GameUI::Active() {
    isActive = true;
    eng::Log::Info("GameUI.Active");
}

void GameUI::Deactive() {
    isActive = false;
    HidePrompt();
    Panel::Close();
    eng::Log::Info("GameUI.Deactive");
}

void GameUI::Close() {
    isActive = false;
    HidePrompt();
    Panel::Close();
    eng::Log::Info("GameUI.Close");
}

void GameUI::OnBack() {
    // The HUD stays on the stack under the pause menu; it only leaves with its run.
    const bool inPlay = isActive && CurrentRun::IsLive() && !CurrentRun::IsLevelDone();
    if (!inPlay) {
        return;
    }
    const ContinuePanel* offer = ContinuePanel::Instance();
    if (offer != nullptr && offer->isOpen()) {
        return;
    }
    if (PausePanel* pause = PausePanel::Instance()) {
        pause->SetUp();
    }
}

void GameUI::ShowResult(int resultLevel, int coin, int gem) {
    shownResult = Shown{resultLevel, coin, gem};
    ++resultCount;
    eng::Log::Info("GameUI.ShowResult level={} coin={} gem={}", resultLevel, coin, gem);
    if (ResultPrompt* prompt = resultPrompt.Get()) {
        prompt->ShowWin(resultLevel);
    }
}

void GameUI::ShowResultFail(int resultLevel, int coin) {
    shownResultFail = Shown{resultLevel, coin, 0};
    ++resultFailCount;
    eng::Log::Info("GameUI.ShowResultFail level={} coin={}", resultLevel, coin);
    if (ResultPrompt* prompt = resultPrompt.Get()) {
        prompt->ShowFail(resultLevel);
    }
}

}  // namespace tovarra
