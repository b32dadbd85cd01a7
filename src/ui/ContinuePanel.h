#pragma once

#include <functional>

#include "core/Singleton.h"
#include "ui/Panel.h"

namespace tovarra {

// Stand-in for the continue offer a hero dying without hearts opens. It holds the answer until
// the player (a test, the driver) gives it; the real panel pays the continue with a rewarded ad.
class ContinuePanel : public Panel, public Singleton<ContinuePanel> {
    TOVARRA_COMPONENT(ContinuePanel)
public:
    // Receives true once when a continue was earned, false when the player gave up.
    using Callback = std::function<void(bool)>;

    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(Callback callback);
    // Closes the panel and tells the waiting caller; nothing when no offer is open.
    void Answer(bool earned);

    int setUpCount = 0;

private:
    Callback callback_;
};

}  // namespace tovarra
