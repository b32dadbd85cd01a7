#pragma once

#include "core/common/Singleton.h"
#include "ui/panels/Panel.h"

namespace tovarra {

// Covers the screen while a rewarded video loads, and says so when none comes. The player's
// way out (its X, Close or the back key) cancels the request; Dismiss is how the ads close it
// when the video takes over.
class AdProgressPanel : public Panel, public Singleton<AdProgressPanel> {
    TOVARRA_COMPONENT(AdProgressPanel)
public:
    static constexpr const char* kCloseIcon = "sprites/ui/icon_close.svg";
    static constexpr const char* kRetryIcon = "sprites/ui/icon_retry.svg";

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    // The loading state; opens the panel.
    void SetUp();
    // The no-ad state, with Close and Retry.
    void OnFail();
    void Retry();
    void Close() override;
    void Dismiss();

    bool isLoading() const { return isLoading_; }

private:
    bool isLoading_ = false;
};

}  // namespace tovarra
