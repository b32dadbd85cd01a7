#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class Label;
}  // namespace eng

namespace tovarra {

// Asks before the game ends; the back key at home opens it, and pressed again keeps playing.
class QuitPanel : public CardPanel, public Singleton<QuitPanel> {
    TOVARRA_COMPONENT(QuitPanel)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp();
    void Quit();

    eng::Handle<eng::Label> messageText;
    eng::Handle<eng::Button> quitBtn;
    eng::Handle<eng::Button> stayBtn;
};

}  // namespace tovarra
