#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class InputState;
}

namespace tovarra {

class OnScreenKeyHandler;

// Plays the on-screen keys from the keyboard, a gamepad and the automation driver: the engine's
// actions (arrows or A/D, Space/W/Up, Tab, Z, and the pad's buttons) press and release the same
// controls a finger would. A press reaches only a key a finger could reach right now, so a
// tutorial that shows one key is not skipped from the keyboard; a release always gets through.
class KeyboardControls : public eng::Component {
    TOVARRA_COMPONENT(KeyboardControls)
public:
    // Before the handler, so a key pressed this frame moves the hero this frame.
    int ExecutionOrder() const override { return -10; }
    void Reflect(eng::Archive& archive) override;
    void Update() override;
    // Hidden controls hear no key going up, so whatever the keys hold is let go now.
    void OnDisable() override;

    // Empty: the handler on the same object, else the scene's.
    eng::Handle<OnScreenKeyHandler> handler;

private:
    OnScreenKeyHandler* Handler() const;
    static void ApplyEdges(const eng::InputState& input, OnScreenKeyHandler& keys);
};

}  // namespace tovarra
