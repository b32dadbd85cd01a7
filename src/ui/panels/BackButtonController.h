#pragma once

#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tovarra {

class Panel;

// Sends the back key (Escape, the phone's back key, the pad's B) to the most recently opened
// panel. Waits run on real time: a panel opened while the game is paused (time scale 0) must
// still take the back key.
class BackButtonController : public eng::Component, public Singleton<BackButtonController> {
    TOVARRA_COMPONENT(BackButtonController)
public:
    // A freshly opened panel ignores the back key this long, so a press meant for the screen
    // underneath does not close it at once (real seconds).
    static constexpr float kOpenBlockSeconds = 1.0f;

    int ExecutionOrder() const override { return -50; }
    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void Update() override;

    // Pushes the panel unless it is on the stack already; blocks the back key until `SetBack`,
    // which follows by itself after kOpenBlockSeconds unless `setBackManually`.
    void Register(Panel& panel, bool setBackManually = false);
    // Takes the panel off the stack wherever it sits.
    void UnRegister(const Panel& panel);
    void SetBack();
    // Blocks the back key until `SetBack`; an earlier panel's pending re-enabling is cancelled,
    // so it cannot hand the key back while the newer panel still holds it.
    void Lock();
    // Hands the back key to the top panel, which leaves the stack only if it closes; nothing on
    // an empty stack.
    void Back();

    // Raised when the back key found no panel to go to (the home screen asks to quit).
    static eng::Event<>& onEmptyBack();

    bool isOnStack(const Panel& panel) const;
    // The panel the back key would reach; null on an empty stack.
    Panel* Top() const;
    // Open panels from the bottom up, by object name.
    std::vector<std::string> StackNames() const;

    bool canBack = true;
    // Seconds between two accepted back presses.
    float timeBetweenBack = 0.5f;
    float timer = 0.0f;

private:
    void DropGone();

    std::vector<eng::Handle<Panel>> stack_;
    eng::RoutineHandle setBack_;
};

}  // namespace tovarra
