#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace eng {

struct WindowSettings {
    std::string title = "Tovarra";
    // Window size in screen points; a portrait phone shape by default.
    int width = 540;
    int height = 960;
    // Top-left corner of the window's drawing area in screen points; centred when unset.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;
    bool resizable = true;
};

// The desktop window the game runs in. High pixel density is requested, so the drawable size
// (output pixels) may be larger than the window size (points).
class Window {
public:
    // nullptr (and a log line) when no window can be made, e.g. without a display.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Window size in points.
    int width() const;
    int height() const;
    // Top-left corner of the drawing area in screen points.
    int x() const;
    int y() const;

private:
    explicit Window(SDL_Window* window, bool fullscreen);
    SDL_Window* window_;
    bool fullscreen_;
};

}  // namespace eng
