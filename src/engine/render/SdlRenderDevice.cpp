/*
 * Draws sorted triangle lists through SDL, either into an offscreen surface or into a window by
 * way of a frame texture that keeps its picture. A frame runs from BeginFrame or BeginFrameIn
 * through Submit calls to Present. Submit converts the vertices to SDL pixels, sorts the items and
 * sends them on as triangle batches or, on the software renderer, as quad copies where possible.
 * When a frame is limited to regions, the same list is drawn once for each region, cut to it.
 * Textures sit in a map by id, and software ones also keep the pixels and opacity data that copies
 * rely on.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/render/OpaqueRegions.h"
#include "engine/render/PreparedCopies.h"
#include "engine/render/QuadBlit.h"
#include "engine/render/Screen.h"
#include "engine/render/TriangleClipper.h"

namespace eng {

// A quad copied instead of filled: from `source` (the texture itself or a prepared copy), or a
// plain fill of its colour when `source` is null.
struct SdlRenderDevice::QuadCopy {
    // When a prepared copy is used, FindCopy rewrites this quad to cover that copy whole, with no
    // flip or tint left to apply.
    QuadBlit quad;
    SDL_Texture* source = nullptr;
    bool opaque = false;  // nothing shows through, so blending can be skipped
};

// The state shared by the triangles waiting in batchIndices_. One draw call has one texture, blend
// mode and clip, so a change in any field makes DrawItemTriangles flush first.
struct SdlRenderDevice::Batch {
    DeviceTexture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    SDL_Rect clip{};
    // Either worldVertices_ or screenVertices_; the waiting indices count into this array, so one
    // batch cannot mix the two. It points at the vector and not at its data because clipping is
    // handed the vector and may grow it.
    const std::vector<SDL_Vertex>* vertices = nullptr;
};

void SdlRenderDevice::SurfaceFree::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

namespace {

// Textures on software renderers take the output's format, so copies need no conversion.
constexpr Uint32 kSoftwareTextureFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint8 kOpaqueAlpha = 255;
constexpr std::size_t kTriangleIndices = 3;
constexpr std::size_t kQuadIndices = 6;

// Prepared copies may take this many whole outputs of pixels.
constexpr std::size_t kPreparedCopyBudgetOutputs = 2;

// Rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255.
// The clamp comes first because converting an out-of-range float to a byte is undefined.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_BlendMode ToSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Output pixels (origin bottom-left) to SDL's top-left, y-down pixels.
SDL_FPoint ToSdlPoint(Vec2 output, int outputHeight) {
    return {output.x, static_cast<float>(outputHeight) - output.y};
}

// Rounds the edges and not the size, so rectangles that share an edge still meet. With x 10.4 and
// width 5.2 the edges go to 10 and 16, and a neighbour starting at 15.6 also starts at 16;
// rounding the width to 5 would leave column 15 bare.
SDL_Rect ToSdlRect(const Rect& output, int outputHeight) {
    int left = static_cast<int>(std::lround(output.x));
    int right = static_cast<int>(std::lround(output.xMax()));
    int top = static_cast<int>(std::lround(static_cast<float>(outputHeight) - output.yMax()));
    int bottom = static_cast<int>(std::lround(static_cast<float>(outputHeight) - output.y));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The camera's rectangle is measured from the corner of the game area, so the letterbox offset is
// added to reach output pixels.
Rect CameraOutputRect(const CameraView& view, const Letterbox& box) {
    Rect screen = view.ScreenRect(box);
    return {screen.x + box.content.x, screen.y + box.content.y, screen.width, screen.height};
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Alpha blending an opaque source over anything gives the source itself, so such copies can
// skip the per-pixel blend.
SDL_BlendMode BlitBlendMode(BlendMode blend, bool opaqueSource) {
    if (blend == BlendMode::Alpha && opaqueSource) {
        return SDL_BLENDMODE_NONE;
    }
    return ToSdl(blend);
}

// Without a GPU's device node, GL falls back to a rasteriser on the CPU, which costs a JIT
// compiler's worth of memory and a thread per core to do what SDL's own software renderer does
// on one thread (and that renderer is the one headless screenshots are drawn with).
bool GpuDeviceNodesPresent() {
    // Given an error code, a missing or unreadable /dev/dri yields the end iterator, so the loop
    // is skipped and nothing is thrown.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) {
            return true;
        }
    }
    // NVIDIA's own driver can run without an entry in /dev/dri, so its control node counts as
    // well.
    return std::filesystem::exists("/dev/nvidiactl", ignored);
}

// A GPU node can be there while GL still draws on the CPU (no driver for it, a virtual display).
bool RasterisesOnCpu(SDL_Renderer& renderer) {
    constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
    SDL_RendererInfo info;
    // The search also matches the OpenGL ES renderers. Other backends have no GL renderer string
    // to ask for and are taken as not drawing on the CPU.
    if (SDL_GetRendererInfo(&renderer, &info) != 0 ||
        std::string_view(info.name).find("opengl") == std::string_view::npos) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time, so the program need not link GL itself. It relies on the GL context
    // of the renderer just created being current; without the function or a name the renderer is
    // kept.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string_view rasteriser(reinterpret_cast<const char*>(name));
    return rasteriser.find("llvmpipe") != std::string_view::npos ||
           rasteriser.find("softpipe") != std::string_view::npos ||
           rasteriser.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const SdlDeviceSettings& settings) {
    // Owned from the start, so when an init step fails the destructor releases whatever had been
    // made by then.
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->barColor_ = settings.barColor;
    device->blitUprightQuads_ = settings.blitUprightQuads;
    bool ready =
        settings.headless ? device->InitHeadless(settings) : device->InitWindowed(settings);
    if (!ready) {
        return nullptr;
    }
    device->textures_ = std::make_unique<TextureCache>(*device);
    // Has to run before the copy budget below, which is worked out from the output size it fills
    // in.
    device->RefreshOutputSize();
    if (device->software_ && settings.blitUprightQuads) {
        // Widened before multiplying so the product is not computed in int. An output of 1920x1080
        // has 2,073,600 pixels, which gives a budget of 4,147,200; a later resize does not change
        // it.
        std::size_t outputPixels = static_cast<std::size_t>(device->outputWidth_) *
                                   static_cast<std::size_t>(device->outputHeight_);
        device->preparedCopies_ = std::make_unique<PreparedCopies>(
            *device->renderer_, kPreparedCopyBudgetOutputs * outputPixels);
    }
    return device;
}

bool SdlRenderDevice::InitHeadless(const SdlDeviceSettings& settings) {
    // Sizes of zero or less become one pixel, so there is always a surface to draw on.
    int width = std::max(1, settings.headlessWidth);
    int height = std::max(1, settings.headlessHeight);
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen_ == nullptr) {
        Log::Error("Offscreen surface {}x{} could not be made: {}", width, height, SDL_GetError());
        return false;
    }
    // The renderer draws straight into the surface's pixels, so the surface has to outlive it, and
    // a screenshot can save the surface as it is.
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (renderer_ == nullptr) {
        Log::Error("Software renderer could not start: {}", SDL_GetError());
        return false;
    }
    software_ = true;
    return true;
}

bool SdlRenderDevice::InitWindowed(const SdlDeviceSettings& settings) {
    // Video may already have been started elsewhere. Only a device that started it itself sets
    // ownsVideo_ and shuts it down again in the destructor.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error("SDL video could not start: {}", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    window_ = Window::Create(settings.window);
    if (window_ == nullptr) {
        return false;
    }
    Uint32 vsyncFlag = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A driver named through the hint, by the program or the environment, is respected: it is
    // tried even without a GPU node, and it is not dropped for drawing on the CPU.
    const bool driverChosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (driverChosen || GpuDeviceNodesPresent()) {
        // Target textures are asked for because windowed frames are drawn into frameTarget_ and
        // not straight into the window.
        renderer_ = SDL_CreateRenderer(
            window_->sdl(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag);
        if (renderer_ == nullptr) {
            Log::Warn("Accelerated renderer unavailable ({})", SDL_GetError());
        }
    }
    if (renderer_ != nullptr && !driverChosen && RasterisesOnCpu(*renderer_)) {
        // A window can have only one renderer, so this one has to go before the software renderer
        // is created below.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_ == nullptr) {
        Log::Info("No graphics processor to draw on; using the software renderer");
        // The window's own framebuffer would otherwise be a GL texture on that same CPU rasteriser.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_->sdl(), -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (renderer_ == nullptr) {
        Log::Error("No renderer could start: {}", SDL_GetError());
        return false;
    }
    // SDL keeps the raw pointer to this device, so the destructor has to remove the watch before
    // it tears anything down.
    SDL_AddEventWatch(&SdlRenderDevice::WatchWindow, this);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        // Reads back what was granted, not what was asked for. Without vsync, PaceFrame has to
        // hold the frame rate itself.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info("Renderer '{}'{}{}", info.name, software_ ? " (software)" : "",
                  vsync_ ? " with vsync" : "");
    }
    return true;
}

SdlRenderDevice::~SdlRenderDevice() {
    if (window_ != nullptr) {
        SDL_DelEventWatch(&SdlRenderDevice::WatchWindow, this);
    }
    // The texture cache was given this device, so it goes first, while the texture map and the
    // renderer still exist.
    textures_.reset();
    preparedCopies_.reset();
    // SDL_DestroyRenderer frees the textures that belong to it, so each texture is destroyed
    // before the renderer; the other way round would touch freed memory.
    for (auto& [id, texture] : sdlTextures_) {
        SDL_DestroyTexture(texture.texture);
    }
    sdlTextures_.clear();
    if (frameTarget_ != nullptr) {
        SDL_DestroyTexture(frameTarget_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    // Only now is the surface free to go, since the software renderer was drawing into it. The
    // window likewise waits for its renderer, and video for the window.
    if (offscreen_ != nullptr) {
        SDL_FreeSurface(offscreen_);
    }
    window_.reset();
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderDevice::RefreshOutputSize() {
    int width = 0;
    int height = 0;
    if (headless()) {
        width = offscreen_->w;
        height = offscreen_->h;
    } else {
        // While a texture is the render target, SDL reports that texture's size as the output
        // size. The window has to be the target again, or a resize would go unnoticed.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        width = std::max(width, 1);
        height = std::max(height, 1);
        // The frame texture always matches the window's output pixel for pixel, which lets Present
        // copy a region to the same place. A new texture starts without a picture, so a changed
        // size has to lead to a whole frame.
        if (frameTarget_ == nullptr || width != outputWidth_ || height != outputHeight_) {
            if (frameTarget_ != nullptr) {
                SDL_DestroyTexture(frameTarget_);
            }
            frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
            if (frameTarget_ == nullptr) {
                Log::Warn("Frame target unavailable ({}); screenshots will fail", SDL_GetError());
            }
        }
        if (window_->width() > 0) {
            // A window 1280 points wide with 2560 output pixels gives a scale of 0.5.
            Screen::SetWindowScale(static_cast<float>(window_->width()) /
                                   static_cast<float>(width));
        }
    }
    outputWidth_ = width;
    outputHeight_ = height;
    Screen::SetOutputSize(width, height);
}

void SdlRenderDevice::StartFrame() {
    // May replace frameTarget_, so it comes before the target is bound.
    RefreshOutputSize();
    // Without a frame texture, drawing goes straight to the offscreen surface when headless, or to
    // the window.
    if (frameTarget_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    triangles_ = 0;
    if (preparedCopies_ != nullptr) {
        preparedCopies_->NextFrame();
    }
    // A clip left over from the last frame's drawing would cut the fills that clear the content or
    // the regions.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With no blending, the clears replace the old pixels. The bar colour set next is what
    // ClearWholeOutput and BeginFrameIn fill with.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, ToByte(barColor_.r), ToByte(barColor_.g), ToByte(barColor_.b),
                           255);
}

void SdlRenderDevice::BeginFrame() {
    // An empty region list means a whole frame to FillRegions, DrawSorted and Present, so the last
    // frame's regions must not linger.
    regions_.clear();
    StartFrame();
    ClearWholeOutput();
}

void SdlRenderDevice::BeginFrameIn(std::span<const Rect> regions) {
    regions_.clear();
    // Remembered before StartFrame reads the size again, so that a resize can be told from an
    // unchanged output.
    const int width = outputWidth_;
    const int height = outputHeight_;
    StartFrame();
    // Drawing only parts relies on the rest of the last picture still being there. That is counted
    // on only for a software renderer whose size has not changed; otherwise the regions are
    // ignored and a whole frame is drawn.
    if (!software_ || width != outputWidth_ || height != outputHeight_) {
        ClearWholeOutput();
        return;
    }
    const SDL_Rect output{0, 0, outputWidth_, outputHeight_};
    for (const Rect& region : regions) {
        SDL_Rect wanted = ToSdlRect(region, outputHeight_);
        SDL_Rect inside;
        // Regions are cut to the output and dropped when they miss it. On an output 1280 wide, one
        // from x 1200 to 1300 keeps 80 columns.
        if (SDL_IntersectRect(&wanted, &output, &inside) == SDL_TRUE) {
            regions_.push_back(inside);
        }
    }
    if (regions_.empty()) {
        // Nothing on the output to redraw; a whole frame keeps the bookkeeping simple.
        ClearWholeOutput();
        return;
    }
    // Bars are either never drawn on or cleared whole before the viewports paint over them,
    // so inside a region the bar colour is always the right start.
    for (const SDL_Rect& area : regions_) {
        SDL_RenderFillRect(renderer_, &area);
    }
}

void SdlRenderDevice::ClearWholeOutput() {
    // A software frame persists, and nothing draws on the bars, so they are cleared only when the
    // layout changes: clearing the whole output each frame cost as much as drawing the canvas.
    bool barsStillClear = software_ && !barsDirty_ && barsClearedWidth_ == outputWidth_ &&
                          barsClearedHeight_ == outputHeight_;
    if (barsStillClear) {
        // Only the game area is filled here; the bars keep the colour of an earlier full clear.
        SDL_Rect content = ContentRect();
        SDL_RenderFillRect(renderer_, &content);
        return;
    }
    // Clears the whole target, then notes the size it was done for, so the next software frame can
    // leave the bars alone until the size changes or barsDirty_ is set.
    SDL_RenderClear(renderer_);
    barsClearedWidth_ = outputWidth_;
    barsClearedHeight_ = outputHeight_;
    barsDirty_ = false;
}

// Fills with the colour and blend mode the caller has set. Submit sets no blending, so places
// where regions overlap come out the same when filled twice.
void SdlRenderDevice::FillRegions(const SDL_Rect& area) {
    if (regions_.empty()) {
        SDL_RenderFillRect(renderer_, &area);
        return;
    }
    for (const SDL_Rect& region : regions_) {
        SDL_Rect inside;
        if (SDL_IntersectRect(&area, &region, &inside) == SDL_TRUE) {
            SDL_RenderFillRect(renderer_, &inside);
        }
    }
}

// Returns false when nothing of the clip lies in the region being drawn. SDL's clip is then still
// the previous one, so the caller must drop its draw and not go on.
bool SdlRenderDevice::ApplyClip(const SDL_Rect& clip) {
    if (region_ == nullptr) {
        SDL_RenderSetClipRect(renderer_, &clip);
        return true;
    }
    SDL_Rect inside;
    if (SDL_IntersectRect(&clip, region_, &inside) == SDL_FALSE) {
        return false;
    }
    SDL_RenderSetClipRect(renderer_, &inside);
    return true;
}

SDL_Rect SdlRenderDevice::ContentRect() const {
    return ToSdlRect(Letterbox::Fit(outputWidth_, outputHeight_).content, outputHeight_);
}

void SdlRenderDevice::Submit(const DrawList& list, const CameraView& view) {
    Letterbox box = Letterbox::Fit(outputWidth_, outputHeight_);
    if (view.clearBackground) {
        SDL_Rect area = ToSdlRect(CameraOutputRect(view, box), outputHeight_);
        SDL_Rect content = ContentRect();
        SDL_Rect inside;
        // The viewport lies fully inside the game area only if cutting it to that area leaves it
        // unchanged.
        if (SDL_IntersectRect(&area, &content, &inside) == SDL_FALSE || !SameRect(inside, area)) {
            // A viewport past the game area paints the bars too; the next frame clears them.
            barsDirty_ = true;
        }
        // An earlier Submit in the same frame leaves its last clip set, which would cut this
        // background fill.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(view.background.r), ToByte(view.background.g),
                               ToByte(view.background.b), 255);
        FillRegions(area);
    }
    // Comes after the background fill, so a camera that sees nothing still clears its viewport.
    if (list.items().empty()) {
        return;
    }
    ConvertVertices(list, view, box);
    DrawSorted(list, view, box);
}

void SdlRenderDevice::ConvertVertices(const DrawList& list, const CameraView& view,
                                      const Letterbox& box) {
    // The whole vertex array is converted once for each space in use, not item by item. Both
    // results keep the source's numbering, so an item's indices fit whichever array its space
    // selects.
    bool anyWorld = false;
    bool anyScreen = false;
    for (const eng::DrawItem& item : list.items()) {
        (item.space == DrawSpace::World ? anyWorld : anyScreen) = true;
    }
    const auto& source = list.vertices();
    auto convert = [&](std::vector<SDL_Vertex>& out, auto toOutput) {
        // Starts again at the source's size, which also drops vertices that clipping may have
        // added during an earlier Submit.
        out.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            const DrawVertex& v = source[i];
            out[i].position = ToSdlPoint(toOutput(v.position), outputHeight_);
            out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b),
                            ToByte(v.color.a)};
            // SDL refuses a whole draw call for one coordinate outside 0..1.
            out[i].tex_coord = {Clamp01(v.uv.x), Clamp01(v.uv.y)};
        }
    };
    if (anyWorld) {
        // World points pass through the camera to screen points and then gain the letterbox
        // offset. Screen-space points skip the camera and are scaled from the canvas reference
        // size.
        convert(worldVertices_,
                [&](Vec2 p) { return box.ScreenToOutput(view.WorldToScreen(p, box)); });
    }
    if (anyScreen) {
        convert(screenVertices_,
                [&](Vec2 p) { return box.ScreenToOutput(box.ReferenceToScreen(p)); });
    }
}

// Works out the pixels an item may touch: the camera's viewport or the game area, narrowed by the
// item's own clip. False means nothing can show, and DrawSorted skips the item.
bool SdlRenderDevice::ClipFor(const eng::DrawItem& item, const CameraView& view,
                              const Letterbox& box, SDL_Rect& clip) const {
    Rect area = item.space == DrawSpace::World ? CameraOutputRect(view, box) : box.content;
    clip = ToSdlRect(area, outputHeight_);
    // A clip width of zero or less means the item has no clip of its own.
    if (item.clip.width <= 0) {
        return clip.w > 0 && clip.h > 0;
    }
    // The clip is given in the item's own space, so its corners take the same path as its vertices
    // and the two line up.
    Vec2 low{item.clip.x, item.clip.y};
    Vec2 high{item.clip.xMax(), item.clip.yMax()};
    if (item.space == DrawSpace::World) {
        low = box.ScreenToOutput(view.WorldToScreen(low, box));
        high = box.ScreenToOutput(view.WorldToScreen(high, box));
    } else {
        low = box.ScreenToOutput(box.ReferenceToScreen(low));
        high = box.ScreenToOutput(box.ReferenceToScreen(high));
    }
    SDL_Rect own = ToSdlRect({low.x, low.y, high.x - low.x, high.y - low.y}, outputHeight_);
    SDL_Rect both;
    if (SDL_IntersectRect(&clip, &own, &both) == SDL_FALSE) {
        return false;
    }
    clip = both;
    return true;
}

void SdlRenderDevice::DrawSorted(const DrawList& list, const CameraView& view,
                                 const Letterbox& box) {
    sorted_.clear();
    for (const eng::DrawItem& item : list.items()) {
        if (item.indexCount > 0) {
            // Pointers into the list are sorted, not copies, so the list must stay unchanged until
            // drawing ends.
            sorted_.push_back(&item);
        }
    }
    // Lower keys are drawn first and end up underneath. The sequence settles ties, because
    // std::sort does not keep equal items in order and overlapping ones could otherwise swap from
    // frame to frame.
    std::sort(sorted_.begin(), sorted_.end(), [](const eng::DrawItem* a, const eng::DrawItem* b) {
        return std::tie(a->space, a->sortingLayer, a->orderInLayer, a->sequence) <
               std::tie(b->space, b->sortingLayer, b->orderInLayer, b->sequence);
    });
    const auto& indices = list.indices();
    auto drawAll = [&] {
        Batch batch;
        batchIndices_.clear();
        for (const eng::DrawItem* item : sorted_) {
            SDL_Rect clip;
            if (ClipFor(*item, view, box, clip)) {
                DrawItemTriangles(*item, clip,
                                  {indices.data() + item->firstIndex, item->indexCount}, batch);
            }
        }
        // A batch is otherwise flushed only when something follows that breaks it, so the last one
        // has to be sent here.
        if (!batchIndices_.empty()) {
            Flush(batch);
        }
    };
    // Each region sees the whole list drawn in order, cut to it, so its pixels come out as
    // those of a whole frame.
    if (regions_.empty()) {
        drawAll();
        return;
    }
    for (const SDL_Rect& region : regions_) {
        // ApplyClip reads this pointer on each draw and cuts the clip to the region.
        region_ = &region;
        drawAll();
    }
    // Cleared because it points into regions_, which the next frame empties, and because ApplyClip
    // takes null to mean no region.
    region_ = nullptr;
}

void SdlRenderDevice::DrawItemTriangles(const eng::DrawItem& item, const SDL_Rect& clip,
                                        std::span<const uint32_t> indices, Batch& batch) {
    DeviceTexture* texture = FindTexture(item.texture);
    auto* vertices = item.space == DrawSpace::World ? &worldVertices_ : &screenVertices_;
    bool copying = blitUprightQuads_ && software_;
    // Shapes such as nine-sliced panels hold several quads in one item, so each pair of
    // triangles is looked at on its own; whatever is not copied joins the triangle batch.
    std::size_t next = 0;
    // Looks at six indices but moves on by three when they are neither copied nor split, so a quad
    // after a lone triangle is still found. If indices 0 to 5 are not such a pair, 3 to 8 are
    // tried next. A last group of three goes in as a plain triangle.
    while (next + kTriangleIndices <= indices.size()) {
        QuadCopy copy;
        bool copied = copying && next + kQuadIndices <= indices.size() &&
                      FindCopy(*vertices, indices.subspan(next, kQuadIndices), texture, copy);
        bool breaksBatch = copied || vertices != batch.vertices || texture != batch.texture ||
                           item.blend != batch.blend || !SameRect(clip, batch.clip);
        // Waiting triangles come earlier in the sort order, so they are drawn before a copy or a
        // change of state; otherwise they would land on top of what follows them.
        if (!batchIndices_.empty() && breaksBatch) {
            Flush(batch);
        }
        if (copied) {
            Copy(copy, item.blend, clip);
            next += kQuadIndices;
            continue;
        }
        bool turned = next + kQuadIndices <= indices.size() &&
                      SdlWouldMiscopy(*vertices, indices.subspan(next, kQuadIndices));
        // The waiting triangles are sent on their own, so the split below flushes exactly one
        // triangle at a time.
        if (turned && !batchIndices_.empty()) {
            Flush(batch);
        }
        batch = {texture, item.blend, clip, vertices};
        if (turned) {
            // The two halves go out in separate calls, so SDL never sees the pair together and
            // cannot take it for a rectangle to copy.
            AddTriangle(*vertices, indices.subspan(next, kTriangleIndices), clip);
            Flush(batch);
            AddTriangle(*vertices, indices.subspan(next + kTriangleIndices, kTriangleIndices),
                        clip);
            Flush(batch);
            next += kQuadIndices;
            continue;
        }
        AddTriangle(*vertices, indices.subspan(next, kTriangleIndices), clip);
        next += kTriangleIndices;
    }
}

void SdlRenderDevice::AddTriangle(std::vector<SDL_Vertex>& vertices,
                                  std::span<const uint32_t> corners, const SDL_Rect& clip) {
    // The corners are copied out because Clip is handed the same vector, and references into it
    // would not survive its growth.
    const std::array<SDL_Vertex, 3> triangle{vertices[corners[0]], vertices[corners[1]],
                                             vertices[corners[2]]};
    // Only a triangle that crosses the clip edge is cut; the others keep their original corners.
    if (TriangleClipper::Crosses(triangle, clip)) {
        TriangleClipper::Clip(triangle, clip, vertices, batchIndices_);
        return;
    }
    for (uint32_t corner : corners) {
        batchIndices_.push_back(static_cast<int>(corner));
    }
}

void SdlRenderDevice::Flush(const Batch& batch) {
    if (!ApplyClip(batch.clip)) {
        // The indices are dropped even though nothing is drawn, or they would leak into the next
        // batch and its state.
        batchIndices_.clear();
        return;
    }
    SDL_BlendMode mode = ToSdl(batch.blend);
    SDL_Texture* texture = batch.texture != nullptr ? batch.texture->texture : nullptr;
    // With a texture SDL takes the blend mode from the texture, without one from the renderer's
    // draw state.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    const auto& vertices = *batch.vertices;
    // The full vertex array is passed and the indices pick from it. Colour comes from the vertices
    // alone, since SDL_RenderGeometry ignores the colour and alpha that Copy may have left on the
    // texture.
    if (SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           batchIndices_.data(), static_cast<int>(batchIndices_.size())) != 0) {
        Log::Warn("Drawing failed: {}", SDL_GetError());
    }
    // Counts triangles sent, so an item drawn in two regions counts twice.
    triangles_ += batchIndices_.size() / 3;
    batchIndices_.clear();
}

// Decides whether two triangles can be replaced by one copy, and fills in the copy if so. On false
// the caller draws them as triangles and must not use the copy, which may be half filled.
bool SdlRenderDevice::FindCopy(const std::vector<SDL_Vertex>& vertices,
                               std::span<const uint32_t> indices, DeviceTexture* texture,
                               QuadCopy& copy) {
    std::optional<QuadBlit> quad =
        FindQuadBlit(vertices, indices, texture != nullptr ? texture->width : 0,
                     texture != nullptr ? texture->height : 0);
    if (!quad) {
        return false;
    }
    copy.quad = *quad;
    // For a plain fill the colour's alpha alone decides: 255 hides what is behind, 254 still has
    // to be blended.
    copy.opaque = quad->color.a == kOpaqueAlpha;
    if (texture == nullptr) {
        return true;
    }
    // With a texture, the tint must be opaque and so must the part of the texture the quad reads.
    // Unknown opacity counts as see-through, which costs a blend but keeps the picture right.
    copy.opaque =
        copy.opaque && texture->opacity != nullptr && texture->opacity->Opaque(quad->source);
    // The key holds what the prepared pixels depend on: texture, source part, size, flip and tint.
    // The position is left out, so a quad that only moves keeps its prepared copy.
    PreparedCopyKey key{texture->id,         quad->source, quad->destination.w,
                        quad->destination.h, quad->flip,   quad->color};
    if (!PreparedCopies::Worthwhile(key)) {
        // A plain 1:1 copy picks the same texels as the fill without any help.
        copy.source = texture->texture;
        return true;
    }
    if (preparedCopies_ == nullptr || texture->pixels == nullptr) {
        return false;
    }
    // SDL's own scaled copies round a few texel picks differently from its fill, so a copy that
    // cannot be prepared is filled as before.
    copy.source = preparedCopies_->Find(key, *texture->pixels);
    if (copy.source == nullptr) {
        return false;
    }
    // Scale, flip and tint are already in the prepared pixels, and keeping them here would apply
    // them twice. A 64x64 source drawn at 100x50 is now read as a 100x50 source and copied 1:1.
    copy.quad.source = {0, 0, quad->destination.w, quad->destination.h};
    copy.quad.flip = SDL_FLIP_NONE;
    copy.quad.color = {kOpaqueAlpha, kOpaqueAlpha, kOpaqueAlpha, kOpaqueAlpha};
    return true;
}

void SdlRenderDevice::Copy(const QuadCopy& copy, BlendMode blend, const SDL_Rect& clip) {
    if (!ApplyClip(clip)) {
        return;
    }
    const QuadBlit& quad = copy.quad;
    const SDL_Color& color = quad.color;
    // An opaque copy under Alpha skips blending; Additive and Multiply keep their modes, since
    // what is behind them still counts.
    SDL_BlendMode mode = BlitBlendMode(blend, copy.opaque);
    int result = 0;
    if (copy.source == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        result = SDL_RenderFillRect(renderer_, &quad.destination);
    } else {
        // Textures are shared between draws, so every copy sets all of its own state.
        SDL_SetTextureBlendMode(copy.source, mode);
        SDL_SetTextureColorMod(copy.source, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(copy.source, color.a);
        result = SDL_RenderCopy(renderer_, copy.source, &quad.source, &quad.destination);
    }
    if (result != 0) {
        Log::Warn("Copying a quad failed: {}", SDL_GetError());
    }
    // Two triangles, the same count as if the quad had been filled, so the total does not depend
    // on which way was taken.
    triangles_ += 2;
}

// Null stands both for no texture and for an id that is not in the map; drawing treats the two
// alike and uses the vertex colours alone.
SdlRenderDevice::DeviceTexture* SdlRenderDevice::FindTexture(TextureId id) {
    if (!id) {
        return nullptr;
    }
    auto it = sdlTextures_.find(id.value);
    return it != sdlTextures_.end() ? &it->second : nullptr;
}

void SdlRenderDevice::Present() {
    if (headless()) {
        // SDL queues draw calls, so they are flushed for the offscreen surface to hold the
        // finished picture. Nothing is shown or paced here.
        SDL_RenderFlush(renderer_);
        return;
    }
    // Presenting works on the window, so it takes over as target from the frame texture, which
    // keeps its picture for region redraws and screenshots.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (frameTarget_ != nullptr) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (regions_.empty()) {
            SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
        }
        // The window's own picture persists too, so only the redrawn parts are copied on.
        for (const SDL_Rect& region : regions_) {
            SDL_RenderCopy(renderer_, frameTarget_, &region, &region);
        }
    }
    SDL_RenderPresent(renderer_);
    PaceFrame();
}

// SDL calls this with the pointer given to SDL_AddEventWatch, and ignores the result of a watch.
int SdlRenderDevice::WatchWindow(void* device, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) {
        return 0;
    }
    switch (event->window.event) {
        // After these events the window may need its picture again or in a new size, even if
        // nothing in the world has changed.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            static_cast<SdlRenderDevice*>(device)->ContentChanged();
            break;
        default:
            break;
    }
    return 0;
}

void SdlRenderDevice::PaceFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    // With vsync the present call does the waiting. The first frame has no earlier one to measure
    // from.
    if (!vsync_ && lastPresentCounter_ != 0) {
        double elapsed = static_cast<double>(now - lastPresentCounter_) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
        // With a target of 60 frames a second and 10 ms gone, about 6.7 ms are left; SDL_Delay
        // takes whole milliseconds, so it is asked for 6. Waits of a millisecond or less are
        // skipped.
        double wait = 1.0 / kTargetFramesPerSecond - elapsed;
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
        // Read again after the wait, so the next frame is measured from the end of this one and
        // the sleep is not counted as its work.
        now = SDL_GetPerformanceCounter();
    }
    lastPresentCounter_ = now;
}

namespace {

// IMG_SavePNG reports neither a full disk nor a closed pipe: the bytes sit in stdio's buffer
// until the close, whose failure it drops. Closing here is where such a write is seen to fail.
bool SavePng(SDL_Surface* surface, const std::string& path) {
    SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    // The 0 leaves the stream open, so that the close below is ours and its result can be checked.
    // The close runs after a failed write too, which frees the stream.
    const bool written = IMG_SavePNG_RW(surface, out, 0) == 0;
    const bool closed = SDL_RWclose(out) == 0;
    return written && closed;
}

}  // namespace

bool SdlRenderDevice::Screenshot(const std::string& path) {
    if (headless()) {
        SDL_RenderFlush(renderer_);
        if (!SavePng(offscreen_, path)) {
            Log::Error("Screenshot '{}' could not be written: {}", path, IMG_GetError());
            return false;
        }
        return true;
    }
    // Windowed pictures are read from the frame texture and not from the window, so without one
    // there is nothing to read.
    if (frameTarget_ == nullptr) {
        Log::Error("Screenshot '{}' refused: no frame target", path);
        return false;
    }
    SDL_Surface* capture = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (capture == nullptr) {
        Log::Error("Screenshot '{}': {}", path, SDL_GetError());
        return false;
    }
    // Present leaves the window as target, and SDL_RenderReadPixels reads whichever target is
    // bound. The window is bound again straight after.
    SDL_SetRenderTarget(renderer_, frameTarget_);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture->pixels,
                                   capture->pitch) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (ok) {
        ok = SavePng(capture, path);
    }
    if (!ok) {
        // Logged before the surface is freed, so the message still belongs to the step that
        // failed.
        Log::Error("Screenshot '{}' could not be written: {}", path, SDL_GetError());
    }
    SDL_FreeSurface(capture);
    return ok;
}

std::optional<SdlRenderDevice::DeviceTexture> SdlRenderDevice::MakeTexture(SDL_Surface& surface) {
    SDL_Surface* source = &surface;
    std::unique_ptr<SDL_Surface, SurfaceFree> converted;
    // If the conversion fails, the original surface is used, and the texture keeps whatever format
    // SDL picks for it.
    if (software_ && surface.format->format != kSoftwareTextureFormat) {
        converted.reset(SDL_ConvertSurfaceFormat(&surface, kSoftwareTextureFormat, 0));
        if (converted != nullptr) {
            source = converted.get();
        }
    }
    DeviceTexture made;
    made.texture = SDL_CreateTextureFromSurface(renderer_, source);
    if (made.texture == nullptr) {
        Log::Error("Texture {}x{} could not be made: {}", surface.w, surface.h, SDL_GetError());
        return std::nullopt;
    }
    made.width = source->w;
    made.height = source->h;
    SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    // Only the software path makes quad copies, so only there are the opaque areas worked out and
    // the pixels kept in memory.
    if (software_) {
        made.opacity = std::make_unique<OpaqueRegions>(*source);
        // A converted surface is handed over as it is. Otherwise a fresh copy is made, because the
        // caller's surface is not ours to keep.
        made.pixels.reset(converted != nullptr
                              ? converted.release()
                              : SDL_ConvertSurfaceFormat(source, kSoftwareTextureFormat, 0));
    }
    return made;
}

TextureId SdlRenderDevice::CreateTexture(SDL_Surface& surface) {
    std::optional<DeviceTexture> made = MakeTexture(surface);
    if (!made) {
        return {};
    }
    // Ids count up and a destroyed one is not handed out again, so an old id cannot end up naming
    // a newer texture. A failed creation uses up no id.
    uint32_t id = nextTexture_++;
    made->id = id;
    sdlTextures_[id] = std::move(*made);
    ContentChanged();
    return {id};
}

bool SdlRenderDevice::UpdateTexture(TextureId id, SDL_Surface& surface) {
    DeviceTexture* existing = FindTexture(id);
    if (existing == nullptr) {
        return false;
    }
    // Made before the old texture is destroyed, so a failure leaves the old picture in use.
    std::optional<DeviceTexture> replacement = MakeTexture(surface);
    if (!replacement) {
        Log::Error("Texture {} could not be updated", id.value);
        return false;
    }
    SDL_DestroyTexture(existing->texture);
    // MakeTexture does not set the id, and the keys of prepared copies are built from it, so it
    // has to be carried over.
    replacement->id = id.value;
    *existing = std::move(*replacement);
    if (preparedCopies_ != nullptr) {
        // Prepared copies are keyed by id and not by pixels, so without this they would go on
        // showing the old picture.
        preparedCopies_->Forget(id.value);
    }
    ContentChanged();
    return true;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = sdlTextures_.find(id.value);
    // An unknown id is ignored, so destroying a texture twice does nothing the second time.
    if (it != sdlTextures_.end()) {
        SDL_DestroyTexture(it->second.texture);
        sdlTextures_.erase(it);
        if (preparedCopies_ != nullptr) {
            preparedCopies_->Forget(id.value);
        }
        ContentChanged();
    }
}

}  // namespace eng
