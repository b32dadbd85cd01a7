#pragma once

#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Collider2D;
class GameObject;
}  // namespace eng

namespace tovarra {

// The magnet pick-up: 90 s of coin pull for the selected hero. A free one is taken once per
// player, in whichever level; any other costs a rewarded video (asked first when the remote
// setting says so), and a declined video leaves it lying for the next touch.
class Magnet : public eng::Component {
    TOVARRA_COMPONENT(Magnet)
public:
    static constexpr int kSparkleEffect = 1;
    static constexpr const char* kCollectEventPrefix = "MAGNETCOLLECT_";
    static constexpr const char* kRewardEvent = "REWARDAD_MAGNETCOLLECT";

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // The result of the video (or of a free magnet): collect only when granted.
    void OnCollect(bool granted);
    bool isCollected() const { return isCollected_; }

    // Fields, in the order content files list them.
    std::vector<std::string> sfxs{"magnet"};
    bool isFree = false;
    // The video mark shown on a paid magnet.
    eng::Handle<eng::GameObject> adBadge;

private:
    void AskForVideo();
    void PlayRandomClip();

    bool isCollected_ = false;
};

}  // namespace tovarra
