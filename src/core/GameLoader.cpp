#include "core/GameLoader.h"

#include <array>

#include "core/SceneLoader.h"
#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "ui/MessagePanel2.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(GameLoader);

void GameLoader::Reflect(eng::Archive& archive) {
    archive.Field("text", text);
    archive.Field("loading", loading);
    archive.Field("messagePanel", messagePanel);
}

void GameLoader::Start() {
    SceneLoader::Of(world());
    StartRoutine(DoLoading());
    c = StartRoutine(DoText());
    if (MessagePanel2* panel = messagePanel.Get()) {
        panel->Init();
    }
    eng::Log::Info("GameLoader: logo plays logo2, then logo_idle looping");
}

eng::Routine GameLoader::DoText() {
    const std::string base = text;
    const std::array<std::string, 6> frames = {base,         base + ".",  base + "..",
                                               base + "...", base + "..", base + "."};
    while (enabled()) {
        for (const std::string& frame : frames) {
            text = frame;
            co_await eng::WaitSeconds{kTextStepSeconds};
        }
    }
}

eng::Routine GameLoader::DoLoading() {
    co_await eng::WaitSeconds{kStartDelaySeconds};
    SceneLoader& loader = SceneLoader::Of(world());
    loader.LoadSceneAsync(kMainScene, false);
    while (loader.progress() < SceneLoader::kReadyProgress) {
        if (!loader.isLoading()) {
            eng::Log::Error("GameLoader: the main scene could not be loaded");
            co_return;
        }
        Spin(kSpinDegreesPerFrame);
        co_await eng::NextFrame{};
    }
    for (float left = kExtraSpinSeconds; left > 0.0f; left -= time().deltaTime()) {
        Spin(kSpinDegreesPerFrame);
        co_await eng::NextFrame{};
    }
    StopRoutine(c);
    text = kReadyText;
    for (float left = kReadySeconds; left > 0.0f; left -= time().deltaTime()) {
        spinnerColor = eng::Color::Lerp(spinnerColor, eng::Color::Clear(), kReadyEasePerFrame);
        Spin(kReadySpinDegreesPerFrame);
        loadingBar += (1.0f - loadingBar) * kReadyEasePerFrame;
        co_await eng::NextFrame{};
    }
    loader.AllowActivation();
}

void GameLoader::Spin(float degrees) {
    if (eng::GameObject* spinner = loading.Get()) {
        spinner->SetLocalRotation(spinner->localRotation() + degrees);
    }
}

}  // namespace tovarra
