/*
 * Passes the frame's action edges on to an on-screen key handler, so the keyboard runs the same
 * methods as the touch buttons. The input system and the handler are looked up again on each
 * Update. What is held is remembered by the handler, which is why disabling this component has to
 * send the releases itself.
 */
#include "hero/KeyboardControls.h"

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/input/InputState.h"
#include "hero/OnScreenKeyHandler.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(KeyboardControls);

void KeyboardControls::Reflect(eng::Archive& archive) {
    archive.Field("handler", handler);
}

OnScreenKeyHandler* KeyboardControls::Handler() const {
    if (OnScreenKeyHandler* own = handler.Get()) {
        return own;
    }
    if (OnScreenKeyHandler* sibling = GetComponent<OnScreenKeyHandler>()) {
        return sibling;
    }
    return OnScreenKeyHandler::Instance();
}

void KeyboardControls::Update() {
    const auto* input = world().GetSystem<eng::InputState>();
    OnScreenKeyHandler* keys = Handler();
    if (input != nullptr && keys != nullptr) {
        ApplyEdges(*input, *keys);
    }
}

void KeyboardControls::OnDisable() {
    const auto* input = world().GetSystem<eng::InputState>();
    OnScreenKeyHandler* keys = Handler();
    if (isDestroying() || input == nullptr || keys == nullptr || keys->isDestroying()) {
        return;
    }
    // GetAction asks for the held state, not an edge, so a key pressed many frames ago is released
    // too.
    if (input->GetAction(eng::GameAction::Left)) {
        keys->LeftUp();
    }
    if (input->GetAction(eng::GameAction::Right)) {
        keys->RightUp();
    }
    if (input->GetAction(eng::GameAction::Zoom)) {
        keys->ReleaseZoom();
    }
}

void KeyboardControls::ApplyEdges(const eng::InputState& input, OnScreenKeyHandler& keys) {
    using eng::GameAction;
    // Downs before ups: a tap that went down and up between two frames still acts once.
    if (input.GetActionDown(GameAction::Left) && keys.IsReachable(keys.leftBtn)) {
        keys.OnLeftDown();
    }
    if (input.GetActionDown(GameAction::Right) && keys.IsReachable(keys.rightBtn)) {
        keys.OnRightDown();
    }
    if (input.GetActionDown(GameAction::Jump) && keys.IsReachable(keys.jumpBtn)) {
        keys.JumpDown();
    }
    if (input.GetActionDown(GameAction::Switch) && keys.IsReachable(keys.switchBtn)) {
        keys.Switch();
    }
    if (input.GetActionDown(GameAction::Zoom) && keys.IsReachable(keys.zoomBtn)) {
        keys.Zoom();
    }
    // A direction key hidden while held would stay down in the handler without this call, and the
    // handler repeats the move on each Update while its flag is set. Jump and Switch act on the
    // press alone and need no release.
    if (input.GetActionUp(GameAction::Left)) {
        keys.LeftUp();
    }
    if (input.GetActionUp(GameAction::Right)) {
        keys.RightUp();
    }
    if (input.GetActionUp(GameAction::Zoom)) {
        keys.ReleaseZoom();
    }
}

}  // namespace tovarra
