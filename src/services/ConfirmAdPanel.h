#pragma once

#include <functional>

#include "core/common/Singleton.h"
#include "engine/Handle.h"
#include "ui/panels/Panel.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// Asks before an ad-gated pickup plays its video. The game stands still while it is open and
// goes on at the speed it had when the panel closes.
class ConfirmAdPanel : public Panel, public Singleton<ConfirmAdPanel> {
    TOVARRA_COMPONENT(ConfirmAdPanel)
public:
    static constexpr const char* kWatchIcon = "sprites/ui/icon_play.svg";
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void Reflect(eng::Archive& archive) override;

    // `onDone` hears the video's answer; a panel closed without watching answers false.
    void SetUp(std::function<void(bool)> onDone, bool forMagnet);
    void WatchAd();
    void Close() override;

    bool isMagnet = false;
    eng::Handle<eng::GameObject> magnetObj;
    eng::Handle<eng::GameObject> heartObj;

private:
    std::function<void(bool)> callback_;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace tovarra
