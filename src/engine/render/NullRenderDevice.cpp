/*
 * Stands in for a renderer by counting submits and triangles per frame and keeping a table of
 * texture sizes by id. Creating, updating or destroying a known texture also reports changed
 * content.
 */
#include "engine/render/NullRenderDevice.h"

#include <SDL.h>

#include "engine/Log.h"

namespace eng {

NullRenderDevice::NullRenderDevice(int outputWidth, int outputHeight)
    : width_(outputWidth),
      height_(outputHeight),
      textures_(std::make_unique<TextureCache>(*this)) {}

NullRenderDevice::~NullRenderDevice() {
    // The cache was built on this device, so it goes first, while textureSizes_ still exists for a
    // DestroyTexture call.
    textures_.reset();
}

void NullRenderDevice::BeginFrame() {
    triangles_ = 0;
    submits_ = 0;
}

void NullRenderDevice::Submit(const DrawList& list, const CameraView&) {
    ++submits_;
    triangles_ += list.indices().size() / 3;
}

bool NullRenderDevice::Screenshot(const std::string& path) {
    Log::Error("Screenshot '{}' refused: this run has no renderer", path);
    return false;
}

void NullRenderDevice::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
}

TextureId NullRenderDevice::CreateTexture(SDL_Surface& surface) {
    // Ids count up from 1 and destroyed ones are not handed out again.
    uint32_t id = nextTexture_++;
    textureSizes_[id] = {surface.w, surface.h};
    ContentChanged();
    return {id};
}

bool NullRenderDevice::UpdateTexture(TextureId id, SDL_Surface& surface) {
    auto it = textureSizes_.find(id.value);
    if (it == textureSizes_.end()) {
        return false;
    }
    it->second = {surface.w, surface.h};
    ContentChanged();
    return true;
}

void NullRenderDevice::DestroyTexture(TextureId id) {
    if (textureSizes_.erase(id.value) > 0) {
        ContentChanged();
    }
}

}  // namespace eng
