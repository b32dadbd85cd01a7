#pragma once

#include "engine/Math.h"
#include "engine/render/Letterbox.h"

namespace eng {

// What a render device needs from one orthographic camera.
struct CameraView {
    Vec2 position{0, 0};
    float orthographicSize = 5.0f;  // half the view height in world units
    Rect viewport{0, 0, 1, 1};      // fraction of the game area, from its bottom-left
    Color background{0.1f, 0.1f, 0.12f, 1.0f};
    bool clearBackground = true;
    bool operator==(const CameraView&) const = default;

    // The camera's part of the game area, in screen points.
    Rect ScreenRect(const Letterbox& box) const {
        return {viewport.x * box.content.width, viewport.y * box.content.height,
                viewport.width * box.content.width, viewport.height * box.content.height};
    }
    float Aspect(const Letterbox& box) const {
        Rect r = ScreenRect(box);
        return r.height > 0 ? r.width / r.height : 1.0f;
    }
    Vec2 HalfExtents(const Letterbox& box) const {
        return {orthographicSize * Aspect(box), orthographicSize};
    }
    // The world rectangle the camera shows.
    Rect WorldRect(const Letterbox& box) const {
        Vec2 half = HalfExtents(box);
        return {position.x - half.x, position.y - half.y, half.x * 2, half.y * 2};
    }
    float PixelsPerUnit(const Letterbox& box) const {
        return orthographicSize > 0 ? ScreenRect(box).height / (2 * orthographicSize) : 0.0f;
    }
    Vec2 WorldToScreen(Vec2 world, const Letterbox& box) const {
        Rect r = ScreenRect(box);
        float ppu = PixelsPerUnit(box);
        return {r.Center().x + (world.x - position.x) * ppu,
                r.Center().y + (world.y - position.y) * ppu};
    }
    Vec2 ScreenToWorld(Vec2 screen, const Letterbox& box) const {
        Rect r = ScreenRect(box);
        float ppu = PixelsPerUnit(box);
        if (ppu <= 0) {
            return position;
        }
        return {position.x + (screen.x - r.Center().x) / ppu,
                position.y + (screen.y - r.Center().y) / ppu};
    }
};

}  // namespace eng
