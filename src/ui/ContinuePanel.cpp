#include "ui/ContinuePanel.h"

#include <utility>

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "hero/ContinueDecision.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ContinuePanel);

void ContinuePanel::Awake() {
    ClaimInstance(*this);
    ContinueDecision::offer() = [](ContinueDecision::Answer answer) {
        ContinuePanel* panel = Instance();
        if (panel == nullptr) {
            return false;
        }
        panel->SetUp(std::move(answer));
        return true;
    };
}

void ContinuePanel::SetUp(Callback callback) {
    ++setUpCount;
    callback_ = std::move(callback);
    Open();
    ShowCard();
}

void ContinuePanel::ShowCard() {
    ChoiceCard* shown = Card();
    if (shown == nullptr) {
        return;
    }
    const eng::Localization& texts = eng::Localization::Shared();
    shown->Show(texts.Get("/Continue/OutOfHeartsText", "Out of hearts!"),
                texts.Get("/Continue/WatchVideoText", "Watch a video for 3 <sprite=1>"),
                {{kReviveIcon, texts.Get("/Continue/ReviveText", "Revive"), [this] { Continue(); }},
                 {kGiveUpIcon, texts.Get("/Continue/GiveUpText", "Give up"), [this] { ToHome(); }}},
                kPicture);
}

void ContinuePanel::Continue() {
    if (!isOpen()) {
        return;
    }
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        eng::Log::Warn("ContinuePanel: no ad service; the offer stays open");
        ShowCard();
        return;
    }
    eng::Handle<ContinuePanel> self(this);
    master->ShowRewardedAd([self](bool paid) {
        ContinuePanel* panel = self.Get();
        if (panel == nullptr) {
            return;
        }
        if (paid) {
            panel->Answer(true);
        } else if (panel->isOpen()) {
            // A video that did not pay changes nothing: the offer stands.
            panel->ShowCard();
        }
    });
}

void ContinuePanel::ToHome() {
    if (!isOpen()) {
        return;
    }
    Answer(false);
    CurrentRun::LoseMap();
}

void ContinuePanel::Answer(bool earned) {
    if (!isOpen()) {
        return;
    }
    eng::Log::Info("ContinuePanel.Answer {}", earned);
    Close();
    // Taken first: the callback may open the panel again.
    Callback callback = std::exchange(callback_, {});
    if (callback) {
        callback(earned);
    }
}

}  // namespace tovarra
