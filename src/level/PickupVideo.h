#pragma once

#include "engine/Handle.h"
#include "services/AnalyticsManager.h"
#include "services/Config.h"
#include "services/ConfirmAdPanel.h"
#include "services/MasterControl.h"

namespace tovarra {

// Asks for the video that pays for a level pickup: through the confirmation card when the
// remote switch wants one, otherwise the video at once. The answer may come after a retry
// rebuilt the level, so it reaches the pickup only while the pickup still exists.
template <typename Pickup>
void AskForPickupVideo(Pickup& pickup, void (Pickup::*collect)(bool), bool isMagnetOffer,
                       const char* rewardEvent) {
    eng::Handle<Pickup> self(&pickup);
    if (ConfirmAdPanel* confirm = ConfirmAdPanel::Instance();
        confirm != nullptr && Config::adConfirmPanel) {
        confirm->SetUp(
            [self, collect](bool paid) {
                if (Pickup* alive = self.Get()) {
                    (alive->*collect)(paid);
                }
            },
            isMagnetOffer);
        return;
    }
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowRewardedAd([self, collect, rewardEvent](bool paid) {
            if (Pickup* alive = self.Get()) {
                (alive->*collect)(paid);
                if (paid) {
                    AnalyticsManager::LogEvent(rewardEvent);
                }
            }
        });
    }
}

}  // namespace tovarra
