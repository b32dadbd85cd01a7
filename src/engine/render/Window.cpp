/*
 * Wraps one SDL window: Create opens it, the object owns the handle, and the destructor closes it.
 * Size and position are asked of SDL on each call, so they follow the user's resizing and moving,
 * while the fullscreen flag is remembered here.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "engine/Log.h"

namespace eng {

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Each coordinate falls back by itself, so setting only x still centres the window vertically.
    SDL_Window* window = SDL_CreateWindow(
        settings.title.c_str(), settings.x.value_or(SDL_WINDOWPOS_CENTERED),
        settings.y.value_or(SDL_WINDOWPOS_CENTERED), settings.width, settings.height, flags);
    if (window == nullptr) {
        Log::Error("Window could not be created: {}", SDL_GetError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<Window>(new Window(window, settings.fullscreen));
}

Window::Window(SDL_Window* window, bool fullscreen) : window_(window), fullscreen_(fullscreen) {}

Window::~Window() {
    SDL_DestroyWindow(window_);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("Fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    // Updated only after SDL accepts the switch, so after a failure ToggleFullscreen tries the
    // same change again.
    fullscreen_ = fullscreen;
}

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

int Window::x() const {
    int left = 0;
    SDL_GetWindowPosition(window_, &left, nullptr);
    return left;
}

int Window::y() const {
    int top = 0;
    SDL_GetWindowPosition(window_, nullptr, &top);
    return top;
}

}  // namespace eng
