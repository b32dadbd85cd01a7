/*
 * Owns one game's store and world and offers the operations a front end needs: loading a scene,
 * stepping frames, and asking about quitting or winning. Frame stepping and quitting are tied
 * together, since a quit from either the application or the world ends the run.
 */
#include "app/Application.h"

#include "engine/Log.h"
#include "engine/SceneIO.h"

#include <stdexcept>

namespace tovarra {

Application::Application(ApplicationSettings settings)
    : store_(settings.store ? std::move(settings.store) : eng::KeyValueStore::OpenInMemory()),
      world_(std::make_unique<eng::World>(settings.seed)),
      remoteConfig_(std::move(settings.remoteConfig)) {
    // store() dereferences the pointer unchecked, so a null one must not survive construction.
    if (!store_) {
        throw std::runtime_error("no profile store could be opened, not even in memory");
    }
    if (settings.clock) {
        world_->SetClock(std::move(settings.clock));
    }
}

Application::~Application() = default;

eng::ManualWallClock* Application::manualClock() {
    // The pointer form of the cast yields null for any other kind of clock instead of throwing.
    return dynamic_cast<eng::ManualWallClock*>(&world_->clock());
}

bool Application::LoadScene(std::string_view sceneName) {
    if (!eng::SceneIO::LoadScene(*world_, sceneName)) {
        eng::Log::Error("scene '{}' could not be loaded", sceneName);
        return false;
    }
    eng::Log::Info("scene '{}' loaded", sceneName);
    return true;
}

bool Application::quitRequested() const {
    return quitRequested_ || (world_ != nullptr && world_->quitRequested());
}

int Application::AdvanceFrames(int frames) {
    int run = 0;
    // The quit is checked before each step, so a quit already pending, or a count of zero or less,
    // runs no frame and returns 0.
    while (run < frames && !quitRequested()) {
        world_->Step(eng::Time::kHeadlessFrameSeconds);
        ++run;
    }
    return run;
}

std::optional<bool> Application::LevelWon() const {
    // Calling an empty std::function would throw, so an unset check is reported as no value.
    if (!winCheck_) {
        return std::nullopt;
    }
    return winCheck_();
}

}  // namespace tovarra
