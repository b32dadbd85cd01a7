/*
 * Decides the window's size and place at launch and stores them as text in the profile. ForThisRun
 * parses the saved text, lets Choose weigh it against the current displays and copies the result
 * into the window settings. Remember writes the same text form back, so Parse and Format must
 * agree on it. Whenever the saved place cannot be used, FitPortrait supplies a fresh one.
 */
#include "app/WindowPlacement.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/Log.h"

namespace tovarra {
namespace {

// Overlap of two rectangles in square points. Both sides are checked for being positive, since two
// negative ones would multiply to a positive area. A window spanning x 0 to 360 and a display
// beginning at 300 share a width of 60.
int VisibleArea(const ScreenRect& a, const ScreenRect& b) {
    const int width = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int height = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return width > 0 && height > 0 ? width * height : 0;
}

// The display showing most of `window`, if it shows enough of it to grab and move.
const ScreenRect* DisplayShowing(const ScreenRect& window,
                                 const std::vector<ScreenRect>& displays) {
    const ScreenRect* best = nullptr;
    int bestArea = 0;
    for (const ScreenRect& display : displays) {
        const int area = VisibleArea(window, display);
        // Strictly greater, so on a tie the earlier display wins, and a window that touches none
        // leaves `best` null.
        if (area > bestArea) {
            best = &display;
            bestArea = area;
        }
    }
    constexpr int kLeast = WindowPlacement::kLeastVisiblePoints;
    // The limit is an area, 64 * 64 = 4096 square points, so a visible strip of 16 by 256 is just
    // enough.
    return bestArea >= kLeast * kLeast ? best : nullptr;
}

}  // namespace

ScreenRect WindowPlacement::FitPortrait(const ScreenRect& usable) {
    const int roomWidth = usable.width - 2 * kMarginPoints;
    const int roomHeight = usable.height - 2 * kMarginPoints;
    // A whole-number scale keeps the shape exactly 9:16. For a usable area of 1920x1080 the room
    // is 1856x1016, which allows 206 by width and 63 by height; 63 gives a window of 567x1008 at
    // offset 676,36.
    const int scale =
        std::max(kSmallestScale, std::min(roomWidth / kAspectWidth, roomHeight / kAspectHeight));
    ScreenRect fitted{0, 0, scale * kAspectWidth, scale * kAspectHeight};
    fitted.x = usable.x + (usable.width - fitted.width) / 2;
    fitted.y = usable.y + (usable.height - fitted.height) / 2;
    return fitted;
}

ScreenRect WindowPlacement::Choose(const std::optional<ScreenRect>& saved,
                                   const std::vector<ScreenRect>& displays) {
    // Without displays, a made-up area of the default window size plus margins stands in, so the
    // margins cancel out in FitPortrait.
    const ScreenRect primary =
        displays.empty() ? ScreenRect{0, 0, eng::WindowSettings{}.width + 2 * kMarginPoints,
                                      eng::WindowSettings{}.height + 2 * kMarginPoints}
                         : displays.front();
    // Parse accepts any integers, so sizes of zero or less are turned away here.
    if (!saved || saved->width <= 0 || saved->height <= 0) {
        return FitPortrait(primary);
    }
    const ScreenRect* display = DisplayShowing(*saved, displays);
    if (display == nullptr) {
        eng::Log::Info("window: the last place {} is on no display now; opening centred",
                       Format(*saved));
        return FitPortrait(primary);
    }
    // A window that no longer fits (a smaller display, a lower resolution) starts over there.
    if (saved->width > display->width || saved->height > display->height) {
        return FitPortrait(*display);
    }
    // Kept exactly as saved, even when part of it lies off the display.
    return *saved;
}

eng::WindowSettings WindowPlacement::ForThisRun(const eng::KeyValueStore& profile,
                                                const std::vector<ScreenRect>& displays) {
    const ScreenRect place = Choose(Parse(profile.GetString(kProfileKey, "")), displays);
    eng::WindowSettings settings;
    settings.width = place.width;
    settings.height = place.height;
    settings.x = place.x;
    settings.y = place.y;
    return settings;
}

void WindowPlacement::Remember(eng::KeyValueStore& profile, const eng::Window& window) {
    if (window.fullscreen()) {
        return;
    }
    profile.SetString(kProfileKey,
                      Format({window.x(), window.y(), window.width(), window.height()}));
}

// Strict reading: four integers parted by single commas and nothing else. "-1200,40,360,640" is
// accepted, as a display can lie left of the primary one; "100, 50,360,640" is not, because
// std::from_chars skips no spaces. Empty text and numbers too large for int fail as well.
std::optional<ScreenRect> WindowPlacement::Parse(const std::string& text) {
    ScreenRect place;
    // This order is the stored order and must match Format.
    int* const fields[] = {&place.x, &place.y, &place.width, &place.height};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            if (at == end || *at != ',') {
                return std::nullopt;
            }
            ++at;
        }
        auto [next, error] = std::from_chars(at, end, *fields[i]);
        if (error != std::errc{}) {
            return std::nullopt;
        }
        at = next;
    }
    if (at != end) {
        return std::nullopt;
    }
    return place;
}

std::string WindowPlacement::Format(const ScreenRect& place) {
    return fmt::format("{},{},{},{}", place.x, place.y, place.width, place.height);
}

}  // namespace tovarra
