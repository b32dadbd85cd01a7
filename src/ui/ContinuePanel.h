#pragma once

#include <functional>

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// The offer a hero dying without hearts opens: three hearts for a rewarded video, or give up
// and lose the level. It never takes the back key: the player must choose.
class ContinuePanel : public Panel, public Singleton<ContinuePanel> {
    TOVARRA_COMPONENT(ContinuePanel)
public:
    // Receives true once when a continue was earned, false when the player gave up.
    using Callback = std::function<void(bool)>;

    static constexpr const char* kReviveIcon = "sprites/ui/icon_video.svg";
    static constexpr const char* kGiveUpIcon = "sprites/ui/icon_close.svg";
    static constexpr const char* kPicture = "sprites/ui/icon_heart.svg";

    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(Callback callback);
    // The revive button: a rewarded video; only a paid one closes the panel with a continue.
    void Continue();
    // The give-up button: the panel closes and the level is lost.
    void ToHome();
    // Closes the panel and tells the waiting caller; nothing when no offer is open.
    void Answer(bool earned);

    int setUpCount = 0;

protected:
    bool usesBackStack() const override { return false; }

private:
    void ShowCard();

    Callback callback_;
};

}  // namespace tovarra
