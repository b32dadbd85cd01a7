#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "engine/render/Window.h"

namespace tovarra {

// An area of the screen in points: a display's usable part, or a window's drawing area.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// Where the window opens: where the player left it last time when that place is still on a
// display, otherwise as the largest phone-shaped (portrait) window that fits the first display.
// The place is kept in the profile, so every profile has its own.
class WindowPlacement {
public:
    // Room left around the window for its title bar and borders, on every side (points).
    static constexpr int kMarginPoints = 32;
    // The game is drawn for a portrait phone of this shape.
    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;
    // Below this the game cannot be read; a display smaller than that still gets this size.
    static constexpr int kSmallestScale = 12;
    // A saved window that shows less than this much of itself on every display is lost there.
    static constexpr int kLeastVisiblePoints = 64;
    // "x,y,width,height" of the last run's window.
    static constexpr const char* kProfileKey = "WindowPlace";

    // The largest portrait size that fits `usable` with the margin, centred in it.
    static ScreenRect FitPortrait(const ScreenRect& usable);
    // `displays` are the usable areas, the first being the primary display.
    static ScreenRect Choose(const std::optional<ScreenRect>& saved,
                             const std::vector<ScreenRect>& displays);

    // The window of this run from the saved place and the current displays.
    static eng::WindowSettings ForThisRun(const eng::KeyValueStore& profile,
                                          const std::vector<ScreenRect>& displays);
    // Keeps the window's size and place for the next run; a fullscreen window keeps the last.
    static void Remember(eng::KeyValueStore& profile, const eng::Window& window);

    static std::optional<ScreenRect> Parse(const std::string& text);
    static std::string Format(const ScreenRect& place);
};

}  // namespace tovarra
