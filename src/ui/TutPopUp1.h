#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class SkeletonAnimation;
struct AnimationEvent;
}  // namespace eng

namespace tovarra {

// Lets a tutorial pop-up's animation drive the skeletons drawn on it: its events "PlayAnim"
// and "AddAnim" name the skeleton by number, the animation by text, and loop when their
// number is above 0.
class TutPopUp1 : public eng::Component {
    TOVARRA_COMPONENT(TutPopUp1)
public:
    static constexpr const char* kPlayEvent = "PlayAnim";
    static constexpr const char* kAddEvent = "AddAnim";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void PlayAnim(const eng::AnimationEvent& event);
    void AddAnim(const eng::AnimationEvent& event);

    std::vector<eng::Handle<eng::SkeletonAnimation>> anims;

private:
    eng::SkeletonAnimation* Pick(const eng::AnimationEvent& event) const;
};

}  // namespace tovarra
