#pragma once

#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"

namespace tovarra {

// The hero skins the game sells, by id and shop tab, until the shop brings its own catalogue;
// and the one way a skin trial starts, so every screen that offers one starts it alike.
class SkinCatalog : public eng::Component, public Singleton<SkinCatalog> {
    TOVARRA_COMPONENT(SkinCatalog)
public:
    // A trial runs this long on the wall clock; the result screen ends it.
    static constexpr int kTrialSeconds = 180;

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    // Skins of the ad-and-coin tab, in shop order; the first is the one everybody owns.
    std::vector<int> skins{0, 1, 2, 3, 4, 5};
    // Skins of the coin-shop tab that a tenth level may give away for a video.
    std::vector<int> freeSkins;

    // The catalogue in force: the scene's, or the built-in list when the scene has none.
    static const std::vector<int>& Skins();
    static const std::vector<int>& FreeSkins();
    static std::vector<int> LockedSkins();
    static std::vector<int> LockedFreeSkins();
    // Wears `skin` for a trial, keeping the skin worn before it unless a trial already runs.
    static void StartTrial(int skin);
    // True when a trial is set and it began `kTrialSeconds` or more ago.
    static bool HasTrialRunOut();
    // Raised whenever the equipped skin changes through an offer, so the screens showing the
    // heroes (home, the result) dress them anew.
    static eng::Event<>& onSkinChanged();
};

}  // namespace tovarra
