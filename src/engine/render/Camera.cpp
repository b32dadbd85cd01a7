/*
 * Finds the active cameras of a world and converts points between screen, viewport and world. The
 * conversions go through a CameraView built afresh from the public fields and the current
 * letterbox, so a changed field or window takes effect on the next call.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/Archive.h"
#include "engine/ComponentRegistry.h"
#include "engine/World.h"
#include "engine/render/Screen.h"

namespace eng {

TOVARRA_REGISTER_COMPONENT(Camera);

void Camera::Reflect(Archive& archive) {
    archive.Field("orthographicSize", orthographicSize);
    archive.Field("backgroundColor", backgroundColor);
    archive.Field("clearBackground", clearBackground);
    archive.Field("depth", depth);
    archive.Field("viewportRect", viewportRect);
}

std::vector<Camera*> Camera::AllActive(const World& world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.EnabledOf<Camera>(ComponentKind::Camera)) {
        if (camera->isActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    // Stable, so cameras of equal depth keep the order in which the world lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    World* world = World::Current();
    if (world == nullptr) {
        return nullptr;
    }
    std::vector<Camera*> cameras = AllActive(*world);
    // With several tagged cameras the one of lowest depth wins; a tagged camera at depth 5 still
    // beats an untagged one at depth 0.
    for (Camera* camera : cameras) {
        if (camera->gameObject().CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

CameraView Camera::View() const {
    CameraView view;
    view.position = position();
    // Clamps the copy and leaves the field as set: a size of -1 is viewed at 0.01, which keeps the
    // divisions by size valid.
    view.orthographicSize = std::max(orthographicSize, kMinOrthographicSize);
    view.viewport = viewportRect;
    view.background = backgroundColor;
    view.clearBackground = clearBackground;
    return view;
}

Rect Camera::WorldViewRect() const {
    return View().WorldRect(Screen::letterbox());
}

float Camera::aspect() const {
    return View().Aspect(Screen::letterbox());
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return View().ScreenToWorld(screen, Screen::letterbox());
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return View().WorldToScreen(world, Screen::letterbox());
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    Rect world = WorldViewRect();
    // Values outside 0..1 land beyond the view. For a view from x = -10 with width 20, viewport x
    // 0.75 gives 5.
    return {world.x + viewport.x * world.width, world.y + viewport.y * world.height};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    Rect view = WorldViewRect();
    // A viewport of zero width shows no world width, so the centre is returned in place of a
    // division by zero.
    if (view.width <= 0 || view.height <= 0) {
        return {0.5f, 0.5f};
    }
    return {(world.x - view.x) / view.width, (world.y - view.y) / view.height};
}

}  // namespace eng
