#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

struct SdlDeviceSettings {
    bool headless = false;
    // Headless output size in pixels.
    int headlessWidth = 540;
    int headlessHeight = 960;
    bool vsync = true;
    Color barColor = Color::Black();
    WindowSettings window;
};

// Draws with SDL_RenderGeometry, either into a window (accelerated, falling back to the software
// renderer) or headless into an offscreen surface, which needs no display.
class SdlRenderDevice : public RenderDevice {
public:
    // nullptr (and a log line) when SDL video or the renderer cannot start.
    static std::unique_ptr<SdlRenderDevice> Create(const SdlDeviceSettings& settings);
    ~SdlRenderDevice() override;

    void BeginFrame() override;
    void Submit(const DrawList& list, const CameraView& view) override;
    void Present() override;
    bool Screenshot(const std::string& path) override;

    int outputWidth() const override;
    int outputHeight() const override;
    TextureCache& textures() override { return *textures_; }
    std::size_t trianglesDrawn() const override { return triangles_; }

    TextureId CreateTexture(SDL_Surface& surface) override;
    bool UpdateTexture(TextureId id, SDL_Surface& surface) override;
    void DestroyTexture(TextureId id) override;

    bool headless() const { return window_ == nullptr; }
    bool software() const { return software_; }
    Window* window() const { return window_.get(); }
    // Re-reads the output size after a resize or a fullscreen change.
    void OnResized();

private:
    SdlRenderDevice() = default;
    bool Init(const SdlDeviceSettings& settings);
    void DrawItems(const DrawList& list, const CameraView& view, DrawSpace space);
    void DrawItem(const DrawList& list, const eng::DrawItem& item, const CameraView& view);
    void ApplyClip(const eng::DrawItem& item, const CameraView& view, const Rect& viewportPixels);
    void ClearViewport(const CameraView& view);

    std::unique_ptr<Window> window_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    bool ownsVideo_ = false;
    Color barColor_ = Color::Black();
    std::unordered_map<uint32_t, SDL_Texture*> sdlTextures_;
    uint32_t nextTexture_ = 1;
    std::unique_ptr<TextureCache> textures_;
    std::vector<SDL_Vertex> scratchVertices_;
    std::vector<int> scratchIndices_;
    std::vector<const eng::DrawItem*> sorted_;
    std::size_t triangles_ = 0;
};

}  // namespace eng
