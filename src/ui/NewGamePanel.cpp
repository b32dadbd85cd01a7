/*
 * Shows a promotion that can be skipped only after a short wait. Update polls for an offer and
 * calls SetUp, which hides the skip button, locks the back key and schedules DoActiveSkip to undo
 * both. Close cancels that call if it is still pending.
 */
#include "ui/NewGamePanel.h"

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/StoreLink.h"
#include "ui/PanelClick.h"
#include "ui/panels/BackButtonController.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(NewGamePanel);

void NewGamePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("skipBtn", skipBtn);
    archive.Field("openBtn", openBtn);
}

void NewGamePanel::Awake() {
    ClaimInstance(*this);
    PanelClick::Bind(*this, openBtn, [this] { OpenStore(); });
    if (eng::GameObject* skip = skipBtn.Get()) {
        PanelClick::Bind(*this, skip->GetComponent<eng::Button>(), [this] { Close(); });
    }
}

void NewGamePanel::Update() {
    // The open check comes first, so no offer is taken while the panel is already showing one.
    if (!isOpen() && AnalyticsManager::TakeNewGameOffer()) {
        SetUp();
    }
}

void NewGamePanel::SetUp() {
    if (eng::GameObject* skip = skipBtn.Get()) {
        skip->SetActive(false);
    }
    StopRoutine(activeSkip_);
    // The wait runs in real time, so a stopped or slowed game does not lengthen it.
    activeSkip_ = Invoke([this] { DoActiveSkip(); }, kSkipDelaySeconds, /*realTime=*/true);
    if (BackButtonController* back = BackButtonController::Instance()) {
        back->Lock();
    }
    overrideBack = true;
    Open();
}

void NewGamePanel::DoActiveSkip() {
    if (BackButtonController* back = BackButtonController::Instance()) {
        back->SetBack();
    }
    if (eng::GameObject* skip = skipBtn.Get()) {
        skip->SetActive(true);
    }
    AnalyticsManager::LogEvent(kSkipEvent);
}

// Opening the store leaves the panel up; the player still closes it separately.
void NewGamePanel::OpenStore() {
    StoreLink::OpenPageOf(PrefInfo::GetString(pref_keys::kNewGame));
    AnalyticsManager::LogEvent(kOpenStoreEvent);
}

void NewGamePanel::Close() {
    if (isOpen()) {
        // Closed before its skip showed: the back key must not stay held for it.
        if (IsRunning(activeSkip_)) {
            StopRoutine(activeSkip_);
            if (BackButtonController* back = BackButtonController::Instance()) {
                back->SetBack();
            }
        }
    }
    CardPanel::Close();
}

}  // namespace tovarra
