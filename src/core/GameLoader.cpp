/*
 * Runs the loading scene as cooperating coroutines: one animates the dots of the text while
 * another loads the main scene, turns the spinner and finally lets the scene activate. The handle
 * c is shared between them, so whichever routine is about to write its own text can stop the dots
 * first. When the load fails, control passes to a retry routine, which waits for input and then
 * starts both routines afresh. References are fetched again after waits and tested for null, so a
 * missing widget only drops its own effect.
 */
#include "core/GameLoader.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/SceneLoader.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/input/InputState.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/MessagePanel2.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GameLoader);

void GameLoader::Reflect(eng::Archive& archive) {
    archive.Field("text", text);
    archive.Field("loadingBar", loadingBar);
    archive.Field("anim", anim);
    archive.Field("loading", loading);
    archive.Field("messagePanel", messagePanel);
}

void GameLoader::Start() {
    SceneLoader::Of(world());
    if (eng::GameObject* spinner = loading.Get()) {
        spinnerImage_ = spinner->GetComponent<eng::Graphic>();
    }
    StartRoutine(DoLoading());
    c = StartRoutine(DoText());
    if (MessagePanel2* panel = messagePanel.Get()) {
        panel->Init();
    }
    if (eng::SkeletonAnimation* logo = anim.Get()) {
        logo->state().SetAnimation(0, kLogoIntro, false);
        logo->state().AddAnimation(0, kLogoIdle, true, 0.0f);
    }
}

eng::Routine GameLoader::DoText() {
    eng::Label* label = text.Get();
    if (label == nullptr) {
        co_return;
    }
    // The base text is copied before the first SetText, so the dots never pile up; one cycle shows
    // 0, 1, 2, 3, 2, 1 dots in 0.9 seconds.
    const std::string base = label->text;
    const std::array<std::string, 6> frames = {base,         base + ".",  base + "..",
                                               base + "...", base + "..", base + "."};
    while (enabled()) {
        for (const std::string& frame : frames) {
            if (eng::Label* shown = text.Get()) {
                shown->SetText(frame);
            }
            co_await eng::WaitSeconds{kTextStepSeconds};
        }
    }
}

eng::Routine GameLoader::DoOfferRetry() {
    // A screen that only waited would be a dead end: any tap or key tries the load again.
    StopRoutine(c);
    if (eng::Label* shown = text.Get()) {
        shown->SetText(kRetryText);
    }
    co_await eng::WaitUntil{[this] {
        const auto* input = world().GetSystem<eng::InputState>();
        if (input == nullptr) {
            return false;
        }
        for (eng::GameAction action : eng::kAllGameActions) {
            if (input->GetActionDown(action)) {
                return true;
            }
        }
        return input->GetMouseButtonDown() ||
               std::any_of(
                   input->touches().begin(), input->touches().end(),
                   [](const eng::Touch& touch) { return touch.phase == eng::TouchPhase::Began; });
    }};
    // The text must be back before DoText starts, because DoText takes whatever the label shows as
    // its base and would otherwise add dots to the retry message.
    if (eng::Label* shown = text.Get()) {
        shown->SetText(kLoadingText);
    }
    c = StartRoutine(DoText());
    StartRoutine(DoLoading());
}

eng::Routine GameLoader::DoLoading() {
    co_await eng::WaitSeconds{kStartDelaySeconds};
    SceneLoader& loader = SceneLoader::Of(world());
    loader.LoadSceneAsync(kMainScene, false);
    while (loader.progress() < SceneLoader::kReadyProgress) {
        // Below the ready mark with no load running, nothing more will arrive, so waiting on would
        // never end.
        if (!loader.isLoading()) {
            eng::Log::Error("GameLoader: the main scene could not be loaded");
            StartRoutine(DoOfferRetry());
            co_return;
        }
        Spin(kSpinDegreesPerFrame);
        co_await eng::NextFrame{};
    }
    for (float left = kExtraSpinSeconds; left > 0.0f; left -= time().deltaTime()) {
        Spin(kSpinDegreesPerFrame);
        co_await eng::NextFrame{};
    }
    // A dots routine still running would overwrite the ready text at its next step.
    StopRoutine(c);
    if (eng::Label* label = text.Get()) {
        label->SetText(kReadyText);
    }
    // Activation is held back by the false passed to LoadSceneAsync, so it must come after the
    // closing animation has run to its end.
    co_await DoReady();
    loader.AllowActivation();
}

eng::Routine GameLoader::DoReady() {
    for (float left = kReadySeconds; left > 0.0f; left -= time().deltaTime()) {
        if (eng::Graphic* spinner = spinnerImage_.Get()) {
            spinner->color =
                eng::Color::Lerp(spinner->color, eng::Color::Clear(), kReadyEasePerFrame);
        }
        Spin(kReadySpinDegreesPerFrame);
        if (eng::Image* bar = loadingBar.Get()) {
            // Each frame closes a fifth of the remaining gap: an empty bar goes to 0.2, 0.36,
            // 0.488 and so on.
            bar->SetFillAmount(bar->fillAmount + (1.0f - bar->fillAmount) * kReadyEasePerFrame);
        }
        co_await eng::NextFrame{};
    }
    // Easing never quite arrives; the last frame before the switch shows a full bar.
    if (eng::Image* bar = loadingBar.Get()) {
        bar->SetFillAmount(1.0f);
    }
    co_await eng::NextFrame{};
}

void GameLoader::Spin(float degrees) {
    if (eng::GameObject* spinner = loading.Get()) {
        spinner->SetLocalRotation(spinner->localRotation() + degrees);
    }
}

}  // namespace tovarra
