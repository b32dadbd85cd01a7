#pragma once

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace tovarra {

// Promotes another game the remote configuration names: it holds the back key and hides its
// skip button for a moment, so it is seen; its main button opens that game's store page,
// provided the id it was given looks like one.
class NewGamePanel : public CardPanel, public Singleton<NewGamePanel> {
    TOVARRA_COMPONENT(NewGamePanel)
public:
    // Real seconds before the panel may be dismissed.
    static constexpr float kSkipDelaySeconds = 2.0f;
    static constexpr const char* kSkipEvent = "NewGamePanel_Skipclick";
    static constexpr const char* kOpenStoreEvent = "NewGamePanel_OpenStore";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void OnDestroy() override { ReleaseInstance(*this); }
    // Takes the remote configuration's offer once the panel exists.
    void Update() override;

    void SetUp();
    void DoActiveSkip();
    // The main button: the promoted game's store page.
    void OpenStore();
    void Close() override;

    eng::Handle<eng::GameObject> skipBtn;
    eng::Handle<eng::Button> openBtn;

private:
    eng::RoutineHandle activeSkip_;
};

}  // namespace tovarra
