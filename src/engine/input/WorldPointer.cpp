/*
 * Each frame the touches from InputState are walked in order: a touch that begins off the UI is
 * converted to a world point and pressed, and one that ends releases whatever its id had pressed.
 * Targets are remembered per touch id, so several fingers can hold different objects, while the
 * held pointer and its position follow one finger, the last to go down. The static conversions go
 * through the letterbox and the main camera.
 */
#include "engine/input/WorldPointer.h"

#include <array>
#include <span>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/IPointerTarget.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"

namespace eng {
namespace {

template <typename Call>
void ForEachTarget(GameObject& object, Call call) {
    for (const auto& component : object.components()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (auto* target = dynamic_cast<IPointerTarget*>(component.get())) {
            call(*target);
        }
    }
}

}  // namespace

// Touch y counts down from the top while output y counts up, hence the flip: with an output height
// of 1080, touch y 80 becomes 1000. On false, `world` is left as it was.
bool WorldPointer::TouchToWorld(Vec2 touchPixels, Vec2& world) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const Letterbox& box = Screen::letterbox();
    Vec2 screen =
        box.OutputToScreen({touchPixels.x, static_cast<float>(box.outputHeight) - touchPixels.y});
    world = camera->ScreenToWorldPoint(screen);
    return true;
}

bool WorldPointer::WorldToTouch(Vec2 world, Vec2& touchPixels) {
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const Letterbox& box = Screen::letterbox();
    Vec2 output = box.ScreenToOutput(camera->WorldToScreenPoint(world));
    touchPixels = {output.x, static_cast<float>(box.outputHeight) - output.y};
    return true;
}

bool WorldPointer::IsOnScreen(Vec2 touchPixels) {
    const Letterbox& box = Screen::letterbox();
    const Vec2 output{touchPixels.x, static_cast<float>(box.outputHeight) - touchPixels.y};
    return box.content.Contains(output);
}

void WorldPointer::BeginFrame(World& world) {
    const auto* input = world.GetSystem<InputState>();
    if (input == nullptr) {
        return;
    }
    const auto* ui = world.GetSystem<UISystem>();
    for (const Touch& touch : input->touches()) {
        const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (touch.phase == TouchPhase::Began) {
            // A finger on a key or a panel belongs to the UI for its whole way.
            if (ui != nullptr && ui->IsPointerCaptured(touch.id)) {
                continue;
            }
            Vec2 point;
            if (TouchToWorld(touch.position, point)) {
                // A second finger takes over the held position; the first keeps its own entry in
                // pressed_ and still gets its release.
                heldPointer_ = touch.id;
                worldPosition_ = point;
                hasPosition_ = true;
                Press(world, touch.id, point);
            }
        } else if (heldPointer_ == touch.id) {
            // An ending touch passes here too, so its last position is kept before the hold is
            // cleared. Without a main camera the previous position stays.
            TouchToWorld(touch.position, worldPosition_);
        }
        if (ended) {
            if (heldPointer_ == touch.id) {
                heldPointer_.reset();
            }
            // Called for touches the UI captured as well; they have no entry in pressed_, so
            // nothing happens for them.
            Release(touch.id);
        }
    }
}

void WorldPointer::Press(World& world, int64_t id, Vec2 point) {
    std::array<Collider2D*, kMaxHits> hits{};
    const int count =
        world.physics().OverlapPointNonAlloc(point, std::span(hits), LayerMask::All());
    // Handles rather than pointers, because a target called earlier in the loop may destroy an
    // object that comes later; such an object is skipped.
    std::vector<Handle<GameObject>> objects;
    for (int i = 0; i < count; ++i) {
        objects.emplace_back(&hits[i]->gameObject());
    }
    // Kept before any call: a target may open a panel or end the run while it is pressed.
    pressed_[id] = objects;
    for (const Handle<GameObject>& object : objects) {
        if (GameObject* live = object.Get(); live != nullptr && live->activeInHierarchy()) {
            ForEachTarget(*live, [](IPointerTarget& target) { target.OnPointerDown(); });
        }
    }
}

void WorldPointer::Release(int64_t id) {
    auto found = pressed_.find(id);
    if (found == pressed_.end()) {
        return;
    }
    // Moved out and erased before any target runs, so the calls do not depend on the map entry.
    // The objects pressed at the start hear the release wherever the finger is now, unless they
    // are gone or inactive.
    std::vector<Handle<GameObject>> objects = std::move(found->second);
    pressed_.erase(found);
    for (const Handle<GameObject>& object : objects) {
        if (GameObject* live = object.Get(); live != nullptr && live->activeInHierarchy()) {
            ForEachTarget(*live, [](IPointerTarget& target) { target.OnPointerUp(); });
        }
    }
}

}  // namespace eng
