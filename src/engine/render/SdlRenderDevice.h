#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Window.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
union SDL_Event;

namespace eng {

class OpaqueRegions;
class PreparedCopies;

struct SdlDeviceSettings {
    bool headless = false;
    // Headless output size in pixels.
    int headlessWidth = 540;
    int headlessHeight = 960;
    bool vsync = true;
    // On software renderers, upright single-colour quads (most sprites, text and panels) are
    // copied with SDL's blitter instead of filled as triangles; off only to compare the two.
    bool blitUprightQuads = true;
    Color barColor = Color::Black();
    WindowSettings window;
};

// Draws with SDL_RenderGeometry, either into a window (accelerated, or the software renderer where
// GL itself would draw on the CPU) or headless into an offscreen surface, which needs no display.
// Windowed frames are drawn into a target texture first, so a screenshot can be read back at any
// time. The software renderer copies upright quads with its blitter, which is much faster than its
// triangle fill.
class SdlRenderDevice : public RenderDevice {
public:
    static constexpr float kTargetFramesPerSecond = 60.0f;

    // nullptr (and a log line) when SDL video or the renderer cannot start.
    static std::unique_ptr<SdlRenderDevice> Create(const SdlDeviceSettings& settings);
    ~SdlRenderDevice() override;

    void BeginFrame() override;
    bool KeepsFrames() const override { return software_; }
    void BeginFrameIn(std::span<const Rect> regions) override;
    void Submit(const DrawList& list, const CameraView& view) override;
    void Present() override;
    bool Screenshot(const std::string& path) override;

    int outputWidth() const override { return outputWidth_; }
    int outputHeight() const override { return outputHeight_; }
    TextureCache& textures() override { return *textures_; }
    std::size_t trianglesDrawn() const override { return triangles_; }

    TextureId CreateTexture(SDL_Surface& surface) override;
    bool UpdateTexture(TextureId id, SDL_Surface& surface) override;
    void DestroyTexture(TextureId id) override;

    bool headless() const { return window_ == nullptr; }
    bool software() const { return software_; }
    Window* window() const { return window_.get(); }

private:
    struct Batch;
    struct QuadCopy;
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const;
    };
    struct DeviceTexture {
        uint32_t id = 0;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Software renderers only: the texels, which SDL keeps no readable copy of.
        std::unique_ptr<SDL_Surface, SurfaceFree> pixels;
        std::unique_ptr<OpaqueRegions> opacity;
    };

    SdlRenderDevice() = default;
    bool InitHeadless(const SdlDeviceSettings& settings);
    bool InitWindowed(const SdlDeviceSettings& settings);
    void RefreshOutputSize();
    void StartFrame();
    void ClearWholeOutput();
    void FillRegions(const SDL_Rect& area);
    // Sets the clip to `clip` within the region being drawn; false when they do not meet.
    bool ApplyClip(const SDL_Rect& clip);
    SDL_Rect ContentRect() const;
    void ConvertVertices(const DrawList& list, const CameraView& view, const Letterbox& box);
    void DrawSorted(const DrawList& list, const CameraView& view, const Letterbox& box);
    void DrawItemTriangles(const eng::DrawItem& item, const SDL_Rect& clip,
                           std::span<const uint32_t> indices, Batch& batch);
    // Triangles reaching past `clip` are cut to it first (see TriangleClipper).
    void AddTriangle(std::vector<SDL_Vertex>& vertices, std::span<const uint32_t> corners,
                     const SDL_Rect& clip);
    void Flush(const Batch& batch);
    bool FindCopy(const std::vector<SDL_Vertex>& vertices, std::span<const uint32_t> indices,
                  DeviceTexture* texture, QuadCopy& copy);
    void Copy(const QuadCopy& copy, BlendMode blend, const SDL_Rect& clip);
    DeviceTexture* FindTexture(TextureId id);
    std::optional<DeviceTexture> MakeTexture(SDL_Surface& surface);
    bool ClipFor(const eng::DrawItem& item, const CameraView& view, const Letterbox& box,
                 SDL_Rect& clip) const;
    void PaceFrame();
    // An uncovered or resized window may have lost the picture it was last given.
    static int WatchWindow(void* device, SDL_Event* event);

    std::unique_ptr<Window> window_;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTarget_ = nullptr;  // windowed only
    bool software_ = false;
    bool vsync_ = false;
    bool ownsVideo_ = false;
    bool blitUprightQuads_ = true;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    // The output size the bars were last cleared at, and whether something drew on them since.
    int barsClearedWidth_ = 0;
    int barsClearedHeight_ = 0;
    bool barsDirty_ = false;
    uint64_t lastPresentCounter_ = 0;
    Color barColor_ = Color::Black();
    std::unordered_map<uint32_t, DeviceTexture> sdlTextures_;
    uint32_t nextTexture_ = 1;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<PreparedCopies> preparedCopies_;  // software renderers only
    std::vector<SDL_Vertex> worldVertices_;
    std::vector<SDL_Vertex> screenVertices_;
    std::vector<int> batchIndices_;
    std::vector<const eng::DrawItem*> sorted_;
    // The rectangles this frame redraws (empty: all of it), and the one being drawn now.
    std::vector<SDL_Rect> regions_;
    const SDL_Rect* region_ = nullptr;
    std::size_t triangles_ = 0;
};

}  // namespace eng
