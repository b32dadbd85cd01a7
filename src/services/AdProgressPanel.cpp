/*
 * Switches one choice card between a loading view and a no-ad view, while the video request itself
 * stays with MasterControl. Retry and Close pass the player's choice on to it; Dismiss takes the
 * panel down and leaves the request alone.
 */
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
    // A panel that is already open only has its card replaced, as when loading follows the no-ad
    // view.
    if (!isOpen()) {
        Open();
    }
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Ads/LoadingTitle", "Video"),
            CardText::Entry("/Ads/LoadingText",
                            "Please wait while Ad is loading.\nThank for your support <3"),
            {{kCloseIcon, CardText::Entry("/Common/CloseText", "Close"), [this] { Close(); }}});
    }
}

void AdProgressPanel::OnFail() {
    isLoading_ = false;
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Ads/LoadingTitle", "Video"),
            CardText::Entry("/Ads/NoAdText",
                            "No Ad is available at the moment :(\nPlease try again."),
            {{kCloseIcon, CardText::Entry("/Common/CloseText", "Close"), [this] { Close(); }},
             {kRetryIcon, CardText::Entry("/Ads/RetryText", "Retry"), [this] { Retry(); }}});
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
    // Qualified because a plain Close() is the override above, which calls Dismiss again and would
    // recurse while the panel is open.
    Panel::Close();
}

}  // namespace tovarra
