#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/render/Letterbox.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureFactory.h"

namespace eng {

// Where frames go: a window, an offscreen surface, or nowhere. One frame is BeginFrame, one
// Submit per camera in depth order and one for the canvases, then Present.
class RenderDevice : public TextureFactory {
public:
    ~RenderDevice() override = default;

    // Clears the whole output to the bar colour.
    virtual void BeginFrame() = 0;
    // Whether the last frame's pixels are still there when the next one begins, so that one
    // may redraw only where it changed.
    virtual bool KeepsFrames() const { return false; }
    // A frame drawn only inside these output rectangles (whole pixels, origin bottom-left):
    // everything outside them stays as last presented. Devices that keep no frames draw all.
    virtual void BeginFrameIn(std::span<const Rect> regions) {
        (void)regions;
        BeginFrame();
    }
    // Sorts the list's items by (space, sorting layer, order in layer, sequence) and draws them:
    // world items through `view` (clearing its viewport first when it asks to), screen items in
    // canvas reference pixels over the whole game area.
    virtual void Submit(const DrawList& list, const CameraView& view) = 0;
    virtual void Present() = 0;
    // Writes the last drawn frame as a PNG; false (and a log line) on failure.
    virtual bool Screenshot(const std::string& path) = 0;

    // Output size in pixels (the drawable size on high-density displays).
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    Letterbox letterbox() const { return Letterbox::Fit(outputWidth(), outputHeight()); }
    // Output pixels per canvas reference pixel.
    float pixelDensity() const { return letterbox().scale; }

    virtual TextureCache& textures() = 0;
    // Number of triangles drawn in the last frame, for benchmarks and tests.
    virtual std::size_t trianglesDrawn() const { return 0; }

    // Goes up whenever the same draw lists could look different: a texture made, replaced or
    // given back, or the presented picture lost (a window uncovered).
    uint64_t contentRevision() const { return contentRevision_; }

protected:
    void ContentChanged() { ++contentRevision_; }

private:
    uint64_t contentRevision_ = 0;
};

}  // namespace eng
