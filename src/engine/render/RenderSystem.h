#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/FrameSystem.h"
#include "engine/Handle.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/PresentedFrame.h"
#include "engine/render/RenderDevice.h"

namespace eng {

class RendererComponent;
class Camera;

// Once per frame: collects the world's active renderers, culls them against the active cameras,
// sends visibility notices, and hands the frame to the device. Canvases and other screen-space
// drawers add their items through AddScreenDrawer.
class RenderSystem : public FrameSystem {
public:
    // Something that draws in screen space after the world (the canvas UI).
    using ScreenDrawer = std::function<void(World&, DrawList&)>;
    static constexpr int kRenderOrder = 100;

    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem() override;

    void Render(World& world) override;
    int Order() const override { return kRenderOrder; }

    void AddScreenDrawer(ScreenDrawer drawer);
    // Draws nothing and presents nothing, but keeps visibility notices going. Headless runs
    // that only need pictures now and then turn drawing off and call Screenshot.
    void SetDrawing(bool drawing);
    bool drawing() const { return drawing_; }
    // Draws the world as it stands (culled in the last frame) and writes it as a PNG.
    bool Screenshot(World& world, const std::string& path);

    RenderDevice& device() { return *device_; }
    const DrawList& worldList() const { return worldList_; }
    const DrawList& screenList() const { return screenList_; }
    std::size_t visibleCount() const { return visible_.size(); }
    // Frames drawn and presented, not counting the ones that repeated the last picture.
    uint64_t framesDrawn() const { return framesDrawn_; }

private:
    void UpdateDensity(const std::vector<Camera*>& cameras);
    void CollectAndCull(World& world, const std::vector<Camera*>& cameras);
    // Fills the world list from the renderers found visible, for a picture between frames.
    void SubmitVisible(World& world);
    void NotifyVisibility(RendererComponent& renderer, bool visible);
    // A frame that would look as the one presented last is not drawn again, unless a picture
    // is wanted from it.
    enum class Repeat { Skip, Draw };
    void Draw(World& world, const std::vector<Camera*>& cameras, Repeat repeat);
    // False when the frame would look as the one presented, so nothing need be drawn.
    bool BeginDrawing(const PresentedFrame::Output& output, Repeat repeat);

    std::unique_ptr<RenderDevice> device_;
    std::vector<ScreenDrawer> screenDrawers_;
    DrawList worldList_;
    DrawList screenList_;
    std::vector<CameraView> views_;
    PresentedFrame presented_;
    std::unordered_set<Handle<RendererComponent>> visible_;
    bool drawing_ = true;
    uint64_t framesDrawn_ = 0;
};

}  // namespace eng
