/*
 * Holds at most one requested scene and carries out the switch from Render, first reading the
 * scene's JSON and then building the scene once activation is allowed. The load calls all end in
 * Request, where a newer request replaces one still pending. A non-empty pending_ is what marks a
 * load as under way.
 */
#include "core/SceneLoader.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneIO.h"
#include "engine/World.h"

namespace tovarra {

SceneLoader& SceneLoader::Of(eng::World& world) {
    if (SceneLoader* existing = world.GetSystem<SceneLoader>()) {
        return *existing;
    }
    auto loader = std::make_unique<SceneLoader>();
    // Taken before the move, which empties the pointer but leaves the loader itself in place.
    SceneLoader& added = *loader;
    world.AddSystem(std::move(loader));
    return added;
}

void SceneLoader::LoadScene(std::string sceneName) {
    Request(std::move(sceneName), true);
}

void SceneLoader::LoadScene(int buildIndex) {
    // Valid indices are 0 to 2; any other is logged and leaves a pending request untouched.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(kBuildScenes.size())) {
        eng::Log::Error("SceneLoader: there is no scene at build index {}", buildIndex);
        return;
    }
    LoadScene(std::string(kBuildScenes[static_cast<std::size_t>(buildIndex)]));
}

void SceneLoader::LoadSceneAsync(std::string sceneName, bool allowActivation) {
    Request(std::move(sceneName), allowActivation);
}

// Counts only for the request already made, since Request overwrites the flag.
void SceneLoader::AllowActivation() {
    allowActivation_ = true;
}

void SceneLoader::Cancel() {
    if (!pending_.empty()) {
        eng::Log::Info("SceneLoader: the switch to {} is called off", pending_);
    }
    pending_.clear();
    isRead_ = false;
    progress_ = 0.0f;
}

void SceneLoader::Request(std::string sceneName, bool allowActivation) {
    eng::Log::Info("SceneLoader: loading {}", sceneName);
    pending_ = std::move(sceneName);
    allowActivation_ = allowActivation;
    isRead_ = false;
    progress_ = 0.0f;
}

void SceneLoader::Render(eng::World& world) {
    if (pending_.empty()) {
        return;
    }
    if (!isRead_) {
        // Reading (and caching) the file is the part that can fail; the running scene stays
        // when it does.
        if (eng::Resources::LoadJson("scenes/" + pending_ + ".json") == nullptr) {
            eng::Log::Error("SceneLoader: scene {} cannot be read; staying in {}", pending_,
                            world.sceneName);
            pending_.clear();
            progress_ = 0.0f;
            return;
        }
        isRead_ = true;
        progress_ = kReadyProgress;
    }
    // A held load comes back here each frame at progress 0.9 without reading the file again.
    if (!allowActivation_) {
        return;
    }
    // The request is emptied before building, so a failed build is not retried every frame and a
    // request made during the build is not wiped afterwards.
    std::string sceneName = std::move(pending_);
    pending_.clear();
    if (eng::SceneIO::LoadScene(world, sceneName)) {
        ++switchCount_;
        progress_ = 1.0f;
    } else {
        eng::Log::Error("SceneLoader: scene {} could not be built", sceneName);
    }
}

}  // namespace tovarra
