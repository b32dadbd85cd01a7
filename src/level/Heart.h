#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

namespace tovarra {

// A heart lying in a level: free once per player, otherwise paid for with a rewarded video
// (asked first when the remote setting says so). The hearts are stored the moment the heart is
// collected; their flight to the HUD is only the picture of it, so a game killed mid-flight
// keeps them.
class Heart : public eng::Component {
    TOVARRA_COMPONENT(Heart)
public:
    static constexpr int kSparkleEffect = 1;
    static constexpr const char* kCollectEventPrefix = "HEARTCOLLECT_";
    static constexpr const char* kRewardEvent = "REWARDAD_HEARTCOLLECT";

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // The result of the video (or of a free heart): collect only when true.
    void Collect(bool paid);
    bool isCollected() const { return isCollected_; }

    // Where the hearts fly to the HUD. The reward effects fill this in: `stored` hearts (already
    // added) are held back from the counter until the first of `pictures` lands, when `arrived`
    // runs once. Without it the hearts land at once.
    struct Flight {
        std::function<void(eng::Vec2 from, int stored, int pictures, std::function<void()> arrived)>
            fly;
    };
    static Flight& flight();

    // One is played when the hearts arrive.
    std::vector<std::string> sfxs{"heart"};
    std::string collectSFX = "reward";
    bool isFree = false;
    // Hearts this pickup gives.
    int amount = 3;
    // The video mark shown on a paid heart.
    eng::Handle<eng::GameObject> adBadge;

private:
    void AskForVideo();
    void Arrived();

    bool isCollected_ = false;
};

}  // namespace tovarra
