/*
 * Puts a yes-or-no card in front of a rewarded video and passes the result to the caller's
 * callback. SetUp stores the callback, freezes the world and shows the card. WatchAd takes the
 * callback away and hands it to MasterControl, while Close answers false to whatever callback is
 * left. Both routes restore the time scale through Close.
 */
#include "services/ConfirmAdPanel.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/i18n/Localization.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "ui/panels/ChoiceCard.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ConfirmAdPanel);

void ConfirmAdPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("isMagnet", isMagnet);
    archive.Field("magnetObj", magnetObj);
    archive.Field("heartObj", heartObj);
}

void ConfirmAdPanel::SetUp(std::function<void(bool)> onDone, bool forMagnet) {
    // Closing first answers the earlier caller with false and restores its time scale. Otherwise 0
    // would be saved below as the speed to go back to.
    if (isOpen()) {
        Close();
    }
    callback_ = std::move(onDone);
    isMagnet = forMagnet;
    timeScaleBefore_ = world().time().timeScale;
    world().time().timeScale = 0.0f;
    if (eng::GameObject* magnet = magnetObj.Get()) {
        magnet->SetActive(isMagnet);
    }
    if (eng::GameObject* heart = heartObj.Get()) {
        heart->SetActive(!isMagnet);
    }
    Open();
    if (ChoiceCard* shown = Card()) {
        shown->Show(
            CardText::Entry("/Ads/ConfirmTitle", "Free power"),
            isMagnet ? CardText::Entry("/Ads/ConfirmMagnetText", "Watch a video for a magnet?")
                     : CardText::Entry("/Ads/ConfirmHeartText", "Watch a video for a heart?"),
            {{kWatchIcon, CardText::Entry("/Ads/WatchText", "Watch"), [this] { WatchAd(); }},
             {kCloseIcon, CardText::Entry("/Common/CloseText", "Close"), [this] { Close(); }}});
    }
}

void ConfirmAdPanel::WatchAd() {
    if (!isOpen()) {
        return;
    }
    // Taken out before Close, which would otherwise answer false for a player who chose to watch.
    std::function<void(bool)> onDone = std::exchange(callback_, nullptr);
    // Copied because a later SetUp may change isMagnet before the video ends.
    const bool forMagnet = isMagnet;
    Close();
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        if (onDone) {
            onDone(false);
        }
        return;
    }
    master->ShowRewardedAd([onDone = std::move(onDone), forMagnet](bool paid) {
        if (onDone) {
            onDone(paid);
        }
        if (paid) {
            AnalyticsManager::LogEvent(forMagnet ? "REWARDAD_MAGNETCOLLECT"
                                                 : "REWARDAD_HEARTCOLLECT");
        }
    });
}

void ConfirmAdPanel::Close() {
    if (!isOpen()) {
        return;
    }
    Panel::Close();
    // Set before the callback runs, so the callback already finds the game's speed restored.
    world().time().timeScale = timeScaleBefore_;
    if (std::function<void(bool)> onDone = std::exchange(callback_, nullptr)) {
        onDone(false);
    }
}

}  // namespace tovarra
