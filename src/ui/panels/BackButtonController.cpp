#include "ui/panels/BackButtonController.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/InputState.h"
#include "ui/panels/Panel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(BackButtonController);

void BackButtonController::Reflect(eng::Archive& archive) {
    archive.Field("timeBetweenBack", timeBetweenBack);
}

void BackButtonController::Update() {
    const auto* input = world().GetSystem<eng::InputState>();
    const bool pressed = input != nullptr && input->GetActionDown(eng::GameAction::Back);
    if (canBack && timer <= 0.0f && pressed) {
        Back();
        timer = timeBetweenBack;
    } else if (timer > 0.0f) {
        timer -= time().unscaledDeltaTime;
    }
}

void BackButtonController::Register(Panel& panel, bool setBackManually) {
    DropGone();
    if (isOnStack(panel)) {
        // Opened again in place: a panel that now holds the key itself still gets it.
        if (setBackManually) {
            Lock();
        }
        return;
    }
    eng::Log::Info("REG: {}", panel.gameObject().name);
    stack_.emplace_back(&panel);
    Lock();
    if (!setBackManually) {
        setBack_ = Invoke([this] { SetBack(); }, kOpenBlockSeconds, /*realTime=*/true);
    }
}

void BackButtonController::Lock() {
    canBack = false;
    StopRoutine(setBack_);
}

void BackButtonController::UnRegister(const Panel& panel) {
    // A panel closed under another leaves the stack wherever it sits: left behind, a later back
    // press would reach a panel that is no longer open and run its way back a second time.
    std::erase_if(
        stack_, [&panel](const eng::Handle<Panel>& open) { return !open || open.Get() == &panel; });
}

void BackButtonController::SetBack() {
    canBack = true;
}

void BackButtonController::Back() {
    DropGone();
    if (stack_.empty()) {
        onEmptyBack().Invoke();
        return;
    }
    // The panel leaves the stack through its own closing; one that ignores the key (or reopens
    // in place) stays where it is, so the stack keeps matching what is on screen.
    Panel* top = stack_.back().Get();
    top->OnBack();
}

eng::Event<>& BackButtonController::onEmptyBack() {
    static eng::Event<> emptyBack;
    return emptyBack;
}

bool BackButtonController::isOnStack(const Panel& panel) const {
    return std::any_of(stack_.begin(), stack_.end(),
                       [&panel](const eng::Handle<Panel>& open) { return open.Get() == &panel; });
}

Panel* BackButtonController::Top() const {
    for (auto open = stack_.rbegin(); open != stack_.rend(); ++open) {
        if (Panel* panel = open->Get()) {
            return panel;
        }
    }
    return nullptr;
}

std::vector<std::string> BackButtonController::StackNames() const {
    std::vector<std::string> names;
    for (const eng::Handle<Panel>& open : stack_) {
        if (const Panel* panel = open.Get()) {
            names.push_back(panel->gameObject().name);
        }
    }
    return names;
}

void BackButtonController::DropGone() {
    // A panel destroyed with its scene cannot take the back key any more.
    std::erase_if(stack_, [](const eng::Handle<Panel>& open) { return !open; });
}

}  // namespace tovarra
