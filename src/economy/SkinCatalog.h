#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace tovarra {

// The skins the offers around the shop draw from, read from the shop's catalogue, and the one
// way a skin trial starts, so every screen that offers one starts it alike.
class SkinCatalog : public eng::Component, public Singleton<SkinCatalog> {
    TOVARRA_COMPONENT(SkinCatalog)
public:
    // A trial runs this long on the wall clock; the result screen ends it.
    static constexpr int kTrialSeconds = 180;
    // The shop tabs the offers use: skins for videos, and the coin tab's skins.
    static constexpr int kVideoTab = 0;
    static constexpr int kCoinTab = 2;

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    // Skins of the video tab, in shop order; the first is the one everybody owns.
    static const std::vector<int>& Skins();
    // Skins of the coin tab, which a tenth level may give away for a video.
    static const std::vector<int>& FreeSkins();
    static std::vector<int> LockedSkins();
    static std::vector<int> LockedFreeSkins();
    // Wears `skin` for a trial, keeping the skin worn before it unless a trial already runs.
    static void StartTrial(int skin);
    // True when a trial is set and it began `kTrialSeconds` or more ago.
    static bool HasTrialRunOut();
    // Run at every level set-up and result: a trial whose skin is no longer worn (the player
    // chose another) or is owned by now ends, restoring nothing.
    static void EndLeftTrial();
    // Run when a result opens: a trial that has run out opens the expired-trial panel on its
    // skin, then ends, and the skin worn before it comes back. True when it did.
    static bool EndRunOutTrial();
    // The heroes' one refresh: raised whenever the equipped skin or pet changes, so the screens
    // showing the heroes (home, the result, a level in play) dress them anew.
    static eng::Event<>& onSkinChanged();
};

}  // namespace tovarra
