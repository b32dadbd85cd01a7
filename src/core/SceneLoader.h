#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/FrameSystem.h"

namespace eng {
class World;
}

namespace tovarra {

// Switches scenes between frames. A scene can only be replaced once no component of it is
// running, so a switch asked for during a frame happens at that frame's end. A background load
// reads the scene file first and holds the switch back until it is allowed, reporting progress
// the way a loader screen expects (0.9 = read and waiting, 1 = switched).
class SceneLoader final : public eng::FrameSystem {
public:
    // Scenes by build index.
    static constexpr std::array<std::string_view, 3> kBuildScenes = {"Intro", "Loader", "MainGame"};
    static constexpr float kReadyProgress = 0.9f;

    // The world's loader, added on first use.
    static SceneLoader& Of(eng::World& world);

    void LoadScene(std::string sceneName);
    void LoadScene(int buildIndex);
    void LoadSceneAsync(std::string sceneName, bool allowActivation);
    void AllowActivation();
    // Forgets a switch asked for and not yet made, for a caller that puts up a scene itself.
    void Cancel();

    bool isLoading() const { return !pending_.empty(); }
    const std::string& pendingScene() const { return pending_; }
    float progress() const { return progress_; }
    int switchCount() const { return switchCount_; }

    int Order() const override { return 1000; }
    void Render(eng::World& world) override;

private:
    void Request(std::string sceneName, bool allowActivation);

    std::string pending_;
    bool allowActivation_ = false;
    bool isRead_ = false;
    float progress_ = 0.0f;
    int switchCount_ = 0;
};

}  // namespace tovarra
