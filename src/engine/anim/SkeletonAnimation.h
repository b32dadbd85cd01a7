#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Archive.h"
#include "engine/anim/Animated.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/AttachmentQuads.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/RendererComponent.h"

namespace eng {

// A skeleton from a file, posed by an AnimationState and drawn as one textured quad per slot in
// draw order. The skeleton's origin is the object's position; the object's transform (a negative
// x scale to face left, say) applies to the whole figure.
class SkeletonAnimation final : public RendererComponent, public Animated {
    TOVARRA_COMPONENT(SkeletonAnimation)
public:
    AssetPath skeletonData;
    std::string initialSkin;
    std::string initialAnimation;
    bool loop = true;
    float timeScale = 1.0f;
    // Keeps playing while the game is paused (shop and result screen previews).
    bool unscaledTime = false;
    // Seconds over which an animation fades in over the one it replaces.
    float defaultMix = 0.0f;
    bool initialFlipX = false;

    void Reflect(Archive& archive) override;
    uint32_t IndexKinds() const override {
        return KindBit(ComponentKind::Renderer) | KindBit(ComponentKind::Animated);
    }
    Animated* AsAnimated() override { return this; }

    // Both load the file on first use, so they work before the first frame.
    Skeleton& skeleton();
    AnimationState& state();
    // False when the file is missing or has no bones.
    bool isValid();

    // Shorthands for track 0.
    bool SetAnimation(std::string_view name, bool loopAnimation) {
        return state().SetAnimation(0, name, loopAnimation);
    }
    std::string_view CurrentAnimationName(int track = 0) { return state().CurrentName(track); }

    void Advance(const Time& time) override;
    // Plays `deltaSeconds` (before timeScale) and poses the skeleton.
    void Step(float deltaSeconds);

    void Submit(DrawList& list) override;
    std::optional<Rect> WorldBounds() const override;
    // The attachments as last posed, in the object's local space.
    const std::vector<AttachmentQuad>& quads() const { return quads_; }

private:
    void EnsureLoaded();
    void Pose();
    float RasterScale(const AttachmentData& attachment) const;

    std::optional<std::string> loadedPath_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::vector<AttachmentQuad> quads_;
};

}  // namespace eng
