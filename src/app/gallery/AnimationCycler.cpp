/*
 * Cycles a skeleton through its animations, holding each for a bounded time. Start copies the
 * names and shows the first one; Update adds up the time and moves on through ShowNext when the
 * hold is over. Every change goes through Show, which sets the index, the animation, the hold and
 * the caption together. An index of -1 means nothing has been shown, and Update then does nothing.
 */
#include "app/gallery/AnimationCycler.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(AnimationCycler);

void AnimationCycler::Reflect(eng::Archive& archive) {
    archive.Field("caption", caption);
    archive.Field("firstAnimation", firstAnimation);
    archive.Field("shortestSeconds", shortestSeconds);
    archive.Field("longestSeconds", longestSeconds);
}

eng::SkeletonAnimation* AnimationCycler::Skeleton() const {
    return GetComponent<eng::SkeletonAnimation>();
}

void AnimationCycler::Start() {
    eng::SkeletonAnimation* skeleton = Skeleton();
    if (skeleton == nullptr || !skeleton->isValid()) {
        eng::Log::Error("AnimationCycler on '{}': no valid SkeletonAnimation on the object",
                        gameObject().name);
        return;
    }
    names_.clear();
    for (const eng::SkeletalAnimation& animation : skeleton->skeleton().data().animations) {
        names_.push_back(animation.name);
    }
    if (names_.empty()) {
        return;
    }
    auto first = std::find(names_.begin(), names_.end(), firstAnimation);
    // An empty firstAnimation is a normal choice and is not logged; only a name the skeleton lacks
    // is. Both begin at index 0.
    if (first == names_.end() && !firstAnimation.empty()) {
        eng::Log::Error("AnimationCycler on '{}': no animation '{}'; beginning with '{}'",
                        gameObject().name, firstAnimation, names_.front());
    }
    Show(first == names_.end() ? 0 : static_cast<int>(first - names_.begin()));
}

void AnimationCycler::Update() {
    if (index_ < 0) {
        return;
    }
    shownSeconds_ += time().deltaTime();
    if (shownSeconds_ >= holdSeconds_) {
        ShowNext();
    }
}

// Also works before anything was shown: from -1 the next index is 0. With 4 names, index 3 wraps
// to 0.
void AnimationCycler::ShowNext() {
    if (!names_.empty()) {
        Show((index_ + 1) % static_cast<int>(names_.size()));
    }
}

float AnimationCycler::HoldSeconds(float durationSeconds) const {
    // std::clamp needs its lower bound to be no greater than the upper, so a longest below the
    // shortest is raised to it. With the defaults 0.6 s becomes 1.5, 2 s stays and 5 s becomes 3.
    float longest = std::max(longestSeconds, shortestSeconds);
    return std::clamp(durationSeconds, shortestSeconds, longest);
}

// The view points into names_, so it must not be kept past a change to that list.
std::string_view AnimationCycler::currentAnimation() const {
    return index_ >= 0 ? std::string_view(names_[static_cast<std::size_t>(index_)])
                       : std::string_view();
}

std::string AnimationCycler::CaptionText() const {
    eng::SkeletonAnimation* skeleton = Skeleton();
    std::string skin = skeleton != nullptr ? skeleton->skeleton().skinName() : std::string();
    // The position is shown counting from 1: index 0 of 8 reads 1/8, and before the first
    // animation it reads 0/0.
    return fmt::format("<color=#9AA4B8>{}</color>  {}  <size=-6>{}/{}</size>", skin,
                       currentAnimation(), index_ + 1, names_.size());
}

void AnimationCycler::Show(int index) {
    eng::SkeletonAnimation* skeleton = Skeleton();
    if (skeleton == nullptr) {
        return;
    }
    // `index` must be valid for names_. It is stored before the caption is built, since
    // CaptionText reads it.
    index_ = index;
    const std::string& name = names_[static_cast<std::size_t>(index)];
    // Looped, so a short cycle keeps moving for the whole hold instead of freezing.
    skeleton->SetAnimation(name, true);
    const eng::SkeletalAnimation* animation = skeleton->skeleton().data().FindAnimation(name);
    // An animation that is not found counts as 0 seconds and so gets the shortest hold.
    holdSeconds_ = HoldSeconds(animation != nullptr ? animation->duration : 0.0f);
    shownSeconds_ = 0.0f;
    if (eng::Label* label = caption.Get()) {
        label->SetText(CaptionText());
    }
}

}  // namespace tovarra
