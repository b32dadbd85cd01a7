#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace eng {
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// Plays every animation of the skeleton on its object in turn, in the order of the skeleton
// file, and names the one playing in a caption, so a look at the gallery shows whether each
// animation reads well in the skeleton's skin.
class AnimationCycler final : public eng::Component {
    TOVARRA_COMPONENT(AnimationCycler)
public:
    static constexpr float kDefaultShortestSeconds = 1.5f;
    static constexpr float kDefaultLongestSeconds = 3.0f;

    eng::Handle<eng::Label> caption;
    // Where the cycle begins; empty begins with the file's first animation. Two skeletons side by
    // side begin apart, so they do not mirror each other.
    std::string firstAnimation;
    // A short loop (a run cycle) repeats for at least this long; a long one is cut here.
    float shortestSeconds = kDefaultShortestSeconds;
    float longestSeconds = kDefaultLongestSeconds;

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void Update() override;

    // Moves on to the next animation at once, wrapping after the last.
    void ShowNext();
    // How long an animation of the given length stays on.
    float HoldSeconds(float durationSeconds) const;

    const std::vector<std::string>& animationNames() const { return names_; }
    // -1 before Start or when the skeleton has no animations.
    int currentIndex() const { return index_; }
    std::string_view currentAnimation() const;
    // What the caption shows.
    std::string CaptionText() const;

private:
    void Show(int index);
    eng::SkeletonAnimation* Skeleton() const;

    std::vector<std::string> names_;
    int index_ = -1;
    float shownSeconds_ = 0.0f;
    float holdSeconds_ = 0.0f;
};

}  // namespace tovarra
