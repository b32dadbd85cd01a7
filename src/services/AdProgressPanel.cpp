#include "services/AdProgressPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AdProgressPanel);

void AdProgressPanel::SetUp() {
    isLoading_ = true;
    if (!isOpen()) {
        Open();
    }
    if (ChoiceCard* shown = Card()) {
        const eng::Localization& texts = eng::Localization::Shared();
        shown->Show(texts.Get("/Ads/LoadingTitle", "Video"),
                    texts.Get("/Ads/LoadingText",
                              "Please wait while Ad is loading.\nThank for your support <3"),
                    {{kCloseIcon, texts.Get("/Common/CloseText", "Close"), [this] { Close(); }}});
    }
}

void AdProgressPanel::OnFail() {
    isLoading_ = false;
    if (ChoiceCard* shown = Card()) {
        const eng::Localization& texts = eng::Localization::Shared();
        shown->Show(
            texts.Get("/Ads/LoadingTitle", "Video"),
            texts.Get("/Ads/NoAdText", "No Ad is available at the moment :(\nPlease try again."),
            {{kCloseIcon, texts.Get("/Common/CloseText", "Close"), [this] { Close(); }},
             {kRetryIcon, texts.Get("/Ads/RetryText", "Retry"), [this] { Retry(); }}});
    }
}

void AdProgressPanel::Retry() {
    if (MasterControl* master = MasterControl::Instance()) {
        master->RetryRewardedAd();
    }
}

void AdProgressPanel::Close() {
    if (!isOpen()) {
        return;
    }
    Dismiss();
    if (MasterControl* master = MasterControl::Instance()) {
        master->CancelRewardedAd();
    }
}

void AdProgressPanel::Dismiss() {
    if (!isOpen()) {
        return;
    }
    eng::Log::Info("CLOSE AD PROGRESSPANEL");
    isLoading_ = false;
    if (ChoiceCard* shown = Card()) {
        shown->Hide();
    }
    Panel::Close();
}

}  // namespace tovarra
