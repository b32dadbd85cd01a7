#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
}

namespace tovarra {

// Said when a video was asked for without a connection; OK (or the back key) closes it.
class UINoInternetPanel : public CardPanel, public Singleton<UINoInternetPanel> {
    TOVARRA_COMPONENT(UINoInternetPanel)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    static UINoInternetPanel* instance() { return Instance(); }
    void SetUp() { Open(); }

    eng::Handle<eng::Button> okBtn;
};

}  // namespace tovarra
