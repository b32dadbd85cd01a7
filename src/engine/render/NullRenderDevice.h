#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace eng {

// A device that draws nothing: for tests and runs that only need visibility and sprite sizes.
// Textures are remembered by size only. It counts what it was given so tests can look.
class NullRenderDevice : public RenderDevice {
public:
    explicit NullRenderDevice(int outputWidth = static_cast<int>(Letterbox::kReferenceWidth),
                              int outputHeight = static_cast<int>(Letterbox::kReferenceHeight));
    ~NullRenderDevice() override;

    void BeginFrame() override;
    void Submit(const DrawList& list, const CameraView& view) override;
    void Present() override {}
    bool Screenshot(const std::string& path) override;

    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }
    void SetOutputSize(int width, int height);
    TextureCache& textures() override { return *textures_; }
    std::size_t trianglesDrawn() const override { return triangles_; }

    TextureId CreateTexture(SDL_Surface& surface) override;
    bool UpdateTexture(TextureId id, SDL_Surface& surface) override;
    void DestroyTexture(TextureId id) override;
    bool keepsPixels() const override { return false; }
    std::size_t liveTextures() const { return textureSizes_.size(); }
    int submitsThisFrame() const { return submits_; }

private:
    int width_;
    int height_;
    std::size_t triangles_ = 0;
    int submits_ = 0;
    uint32_t nextTexture_ = 1;
    std::unordered_map<uint32_t, std::pair<int, int>> textureSizes_;
    std::unique_ptr<TextureCache> textures_;
};

}  // namespace eng
