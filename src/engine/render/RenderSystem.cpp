/*
 * Runs the rendering of a frame: it sets the output size and texture density, finds the renderers
 * that some active camera sees, tells their objects when that changes, and draws if drawing is on.
 * The world list filled while culling and the screen list filled by the registered drawers go to
 * the device together. The visible set and the record of the last presented picture carry over
 * between frames, the first for visibility notices and the second to skip or narrow repeated
 * drawing.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

// With no views this is false, so without an active camera every renderer counts as invisible.
bool SeenByAny(const Rect& bounds, const std::vector<Rect>& views) {
    return std::any_of(views.begin(), views.end(),
                       [&](const Rect& view) { return view.Overlaps(bounds); });
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device) : device_(std::move(device)) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetDrawing(bool drawing) {
    drawing_ = drawing;
    device_->textures().SetDeferred(!drawing);
}

void RenderSystem::AddScreenDrawer(ScreenDrawer drawer) {
    screenDrawers_.push_back(std::move(drawer));
}

void RenderSystem::Render(World& world) {
    // Goes first because UpdateDensity reads the letterbox from Screen.
    Screen::SetOutputSize(device_->outputWidth(), device_->outputHeight());
    std::vector<Camera*> cameras = Camera::AllActive(world);
    UpdateDensity(cameras);
    // Runs even when drawing is off, so visibility notices still arrive; only the submitting is
    // left out.
    CollectAndCull(world, cameras);
    if (drawing_) {
        Draw(world, cameras, Repeat::Skip);
    }
}

// Rebuilds the world list from the visible_ flags the last culling left, without testing bounds,
// changing flags or sending notices.
void RenderSystem::SubmitVisible(World& world) {
    worldList_.Clear();
    std::vector<Handle<Component>> renderers = world.Enabled(ComponentKind::Renderer);
    for (const Handle<Component>& handle : renderers) {
        auto* renderer = static_cast<RendererComponent*>(handle.Get());
        if (renderer != nullptr && renderer->visible_ && renderer->isActiveAndEnabled() &&
            !renderer->isDestroying()) {
            renderer->Submit(worldList_);
        }
    }
}

bool RenderSystem::Screenshot(World& world, const std::string& path) {
    Screen::SetOutputSize(device_->outputWidth(), device_->outputHeight());
    std::vector<Camera*> cameras = Camera::AllActive(world);
    if (!drawing_) {
        // Nothing was submitted while not drawing: what the last frame found visible, as it
        // stands now.
        UpdateDensity(cameras);
        SubmitVisible(world);
        // Repeat::Draw makes BeginDrawing start a full frame without comparing it to the last one.
        Draw(world, cameras, Repeat::Draw);
    }
    return device_->Screenshot(path);
}

void RenderSystem::UpdateDensity(const std::vector<Camera*>& cameras) {
    const Letterbox& box = Screen::letterbox();
    Camera* main = Camera::main();
    // Without a main camera the first active one sets the density; with no camera at all the cache
    // keeps its current world density.
    if (main == nullptr && !cameras.empty()) {
        main = cameras.front();
    }
    TextureCache& textures = device_->textures();
    textures.SetOutputSide(std::max(device_->outputWidth(), device_->outputHeight()));
    float worldDensity =
        main != nullptr ? main->View().PixelsPerUnit(box) : textures.worldPixelsPerUnit();
    textures.SetDensity(box.scale, worldDensity);
}

void RenderSystem::CollectAndCull(World& world, const std::vector<Camera*>& cameras) {
    std::vector<Rect> views;
    views.reserve(cameras.size());
    for (const Camera* camera : cameras) {
        views.push_back(camera->WorldViewRect());
    }
    worldList_.Clear();
    std::unordered_set<Handle<RendererComponent>> stillVisible;
    // A copy of handles, because a visibility notice may destroy objects further down the list.
    std::vector<Handle<Component>> renderers = world.Enabled(ComponentKind::Renderer);
    for (const Handle<Component>& entry : renderers) {
        auto* renderer = static_cast<RendererComponent*>(entry.Get());
        if (renderer == nullptr || !renderer->isActiveAndEnabled() || renderer->isDestroying()) {
            continue;
        }
        std::optional<Rect> bounds = renderer->WorldBounds();
        // A renderer without bounds counts as out of sight.
        bool visible = bounds.has_value() && SeenByAny(*bounds, views);
        if (visible) {
            stillVisible.insert(Handle<RendererComponent>(renderer));
            if (drawing_) {
                renderer->Submit(worldList_);
            }
        }
        // Last in the loop body, because a callback may destroy this renderer. Its items were
        // submitted before the callback ran.
        NotifyVisibility(*renderer, visible);
    }
    // Renderers that were disabled, deactivated or destroyed since the last frame.
    for (const Handle<RendererComponent>& handle : visible_) {
        // Renderers culled in the loop above pass here too, but their flag is already false, so
        // NotifyVisibility returns without a second notice.
        RendererComponent* renderer = handle.Get();
        if (renderer == nullptr || stillVisible.contains(handle)) {
            continue;
        }
        if (renderer->gameObject().activeInHierarchy() && !renderer->isDestroying()) {
            NotifyVisibility(*renderer, false);
        } else {
            // Inactive objects get no calls; they start invisible when they come back.
            renderer->visible_ = false;
        }
    }
    // Replaced only now, since the loop above needs last frame's set.
    visible_ = std::move(stillVisible);
}

void RenderSystem::NotifyVisibility(RendererComponent& renderer, bool visible) {
    if (renderer.visible_ == visible) {
        return;
    }
    // Set before the callbacks, so code they run already sees the new state.
    renderer.visible_ = visible;
    // Every component on the object is told, not just the renderer. Handles are copied first
    // because a callback may add or remove components, and one destroyed by an earlier callback is
    // skipped below.
    std::vector<Handle<Component>> receivers;
    for (const auto& component : renderer.gameObject().components()) {
        receivers.emplace_back(component.get());
    }
    for (const Handle<Component>& handle : receivers) {
        Component* receiver = handle.Get();
        if (receiver == nullptr || receiver->isDestroying()) {
            continue;
        }
        if (visible) {
            receiver->OnBecameVisible();
        } else {
            receiver->OnBecameInvisible();
        }
    }
}

void RenderSystem::Draw(World& world, const std::vector<Camera*>& cameras, Repeat repeat) {
    // The screen list is made afresh here, while the world list is used as CollectAndCull or
    // SubmitVisible left it.
    screenList_.Clear();
    for (const ScreenDrawer& drawer : screenDrawers_) {
        drawer(world, screenList_);
    }
    // Comes before the output is described below, so that the content revision read there already
    // counts textures made here.
    device_->textures().RealisePending();
    views_.clear();
    for (const Camera* camera : cameras) {
        views_.push_back(camera->View());
    }
    const PresentedFrame::Output output{device_->outputWidth(), device_->outputHeight(),
                                        device_->contentRevision()};
    // When nothing needs drawing, the frame count and the remembered picture stay as they are,
    // still matching what was last presented.
    if (!BeginDrawing(output, repeat)) {
        return;
    }
    for (const CameraView& view : views_) {
        device_->Submit(worldList_, view);
    }
    CameraView canvasView;
    // With no camera to clear the background, the canvas pass has to do it.
    canvasView.clearBackground = cameras.empty();
    device_->Submit(screenList_, canvasView);
    device_->Present();
    ++framesDrawn_;
    presented_.Remember(worldList_, screenList_, views_, output);
}

}  // namespace eng

namespace eng {

bool RenderSystem::BeginDrawing(const PresentedFrame::Output& output, Repeat repeat) {
    if (repeat == Repeat::Draw) {
        device_->BeginFrame();
        return true;
    }
    // Such a device can only draw everything or nothing, so one difference means a full frame.
    if (!device_->KeepsFrames()) {
        if (presented_.Matches(worldList_, screenList_, views_, output)) {
            return false;
        }
        device_->BeginFrame();
        return true;
    }
    // A software frame costs its area, so only what moved is drawn again.
    std::optional<std::vector<Rect>> regions =
        presented_.ChangedRegions(worldList_, screenList_, views_, output);
    // No value means the whole output is drawn again, while an empty list means nothing changed
    // and the frame is skipped.
    if (!regions) {
        device_->BeginFrame();
        return true;
    }
    if (regions->empty()) {
        return false;
    }
    // Draw still submits the complete lists; the device limits the result to these regions.
    device_->BeginFrameIn(*regions);
    return true;
}

}  // namespace eng
