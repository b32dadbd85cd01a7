/*
 * Loads a skeleton file on first use, plays animations on it and draws the result as textured
 * quads. Advance picks the clock, Step moves the animation state forward, and Pose turns that
 * state into quads_, the cache the drawing side works from. Submit and WorldBounds only read this
 * cache and neither load nor pose, so a change made through skeleton() or state() shows up only
 * after the next Pose.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/render/RenderGeometry.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {

Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(SkeletonAnimation);

void SkeletonAnimation::Reflect(Archive& archive) {
    RendererComponent::Reflect(archive);
    archive.Field("skeletonData", skeletonData);
    archive.Field("initialSkin", initialSkin);
    archive.Field("initialAnimation", initialAnimation);
    archive.Field("loop", loop);
    archive.Field("timeScale", timeScale);
    archive.Field("unscaledTime", unscaledTime);
    archive.Field("defaultMix", defaultMix);
    archive.Field("initialFlipX", initialFlipX);
}

// Does nothing while the path is unchanged. The path is recorded before the load, so a missing
// file is tried once and not on every call. A new path replaces both the skeleton and the state,
// which leaves references handed out earlier by skeleton() and state() dangling.
void SkeletonAnimation::EnsureLoaded() {
    if (loadedPath_ == skeletonData.path && skeleton_) {
        return;
    }
    loadedPath_ = skeletonData.path;
    std::shared_ptr<const SkeletonData> data =
        skeletonData.empty() ? nullptr : SkeletonLoader::Load(skeletonData.path);
    bool loaded = data != nullptr;
    if (!loaded) {
        // An empty skeleton named after the file, so later calls log where they went wrong.
        auto placeholder = std::make_shared<SkeletonData>();
        placeholder->file = skeletonData.empty() ? gameObject().Path() : skeletonData.path;
        data = std::move(placeholder);
    }
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(skeleton_->sharedData());
    state_->defaultMix = defaultMix;
    skeleton_->flipX = initialFlipX;
    if (!loaded) {
        // Posing the placeholder replaces quads_ left over from a file loaded before.
        Pose();
        return;  // the missing file was reported once; the initial names would only add noise
    }
    if (!initialSkin.empty()) {
        skeleton_->SetSkin(initialSkin);
    }
    if (!initialAnimation.empty()) {
        state_->SetAnimation(0, initialAnimation, loop);
    }
    Pose();
}

Skeleton& SkeletonAnimation::skeleton() {
    EnsureLoaded();
    return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
    EnsureLoaded();
    return *state_;
}

bool SkeletonAnimation::isValid() {
    EnsureLoaded();
    return !skeleton_->data().bones.empty();
}

void SkeletonAnimation::Advance(const Time& time) {
    Step(unscaledTime ? time.unscaledDeltaTime : time.frameDeltaTime);
}

void SkeletonAnimation::Step(float deltaSeconds) {
    EnsureLoaded();
    // Copied on each step so that a change to the public field takes effect without a reload.
    state_->defaultMix = defaultMix;
    state_->Update(deltaSeconds * timeScale);
    Pose();
}

void SkeletonAnimation::Pose() {
    // Starting again from the setup pose keeps values of the last frame from lingering where no
    // animation sets them now. The quads come last because they depend on the world transforms.
    skeleton_->SetToSetupPose();
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    quads_ = BuildAttachmentQuads(*skeleton_);
}

float SkeletonAnimation::RasterScale(const AttachmentData& attachment) const {
    TextureCache& textures = TextureCache::Current();
    Vec2 authored = textures.AuthoredSize(attachment.image);
    Vec2 objectScale = gameObject().lossyScale();
    float worldWidth = attachment.size.x * skeleton_->data().unitsPerPixel *
                       std::max(std::fabs(objectScale.x), std::fabs(objectScale.y));
    if (authored.x <= 0.0f) {
        return 1.0f;
    }
    return worldWidth * textures.worldPixelsPerUnit() / authored.x;
}

void SkeletonAnimation::Submit(DrawList& list) {
    if (!skeleton_) {
        return;
    }
    TextureCache& textures = TextureCache::Current();
    const GameObject& object = gameObject();
    for (const AttachmentQuad& quad : quads_) {
        const Texture& texture =
            textures.Load(quad.attachment->image, RasterScale(*quad.attachment));
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) {
            // The cached corners are in object space, so a moved object draws correctly without
            // posing again.
            corners[i] = object.TransformPoint(quad.corners[i]);
        }
        list.AddQuad(MakeItem(texture.id), corners, Multiply(quad.color, color));
    }
}

std::optional<Rect> SkeletonAnimation::WorldBounds() const {
    std::vector<Vec2> points;
    points.reserve(quads_.size() * 4);
    for (const AttachmentQuad& quad : quads_) {
        for (const Vec2& corner : quad.corners) {
            points.push_back(gameObject().TransformPoint(corner));
        }
    }
    return render_geometry::BoundsOf(points);
}

}  // namespace eng
