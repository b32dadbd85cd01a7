#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/CameraView.h"

namespace eng {

// An orthographic view of the world. Several cameras may be active; they draw in increasing
// depth, each into its viewport of the game area. The camera looks from its object's position;
// object rotation and scale are ignored.
class Camera : public Component {
    TOVARRA_COMPONENT(Camera)
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    // Smaller (or negative) sizes from content are drawn at this size.
    static constexpr float kMinOrthographicSize = 0.01f;

    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};
    bool clearBackground = true;
    float depth = 0.0f;
    Rect viewportRect{0, 0, 1, 1};  // fraction of the game area, from its bottom-left

    void Reflect(Archive& archive) override;
    uint32_t IndexKinds() const override { return KindBit(ComponentKind::Camera); }
    bool ReceivesContacts() const override { return false; }

    // The enabled camera tagged "MainCamera" in the current world, else the active camera of
    // lowest depth; nullptr when there is none.
    static Camera* main();
    // Active, enabled cameras of a world in drawing order (depth, then creation).
    static std::vector<Camera*> AllActive(const World& world);

    CameraView View() const;
    Rect WorldViewRect() const;
    float aspect() const;
    // Screen points (game-area pixels, origin bottom-left) to world and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // Viewport points: (0,0) bottom-left and (1,1) top-right of this camera's viewport.
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
};

}  // namespace eng
