#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
}

namespace tovarra {

// The home screen's heart offer: 3 hearts for one rewarded video, stored when the video pays.
class HeartIconAd : public eng::Component {
    TOVARRA_COMPONENT(HeartIconAd)
public:
    static constexpr int kVideoHearts = 3;
    static constexpr int kSparkleEffect = 1;
    static constexpr const char* kRewardEvent = "REWARDAD_HEARTHOME";

    void Reflect(eng::Archive& archive) override;
    // The offer answers the button on its own object.
    void Start() override;
    // The offer's button.
    void Collect();
    void OnRewarded(bool paid);

    std::string collectSFX = "reward";
    // One is played when the hearts arrive.
    std::vector<std::string> sfxs{"heart"};
    // The heart counter the hearts fly to.
    eng::Handle<eng::GameObject> target;
};

}  // namespace tovarra
