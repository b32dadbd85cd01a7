#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace eng {

// What one quad copy takes from a texture and how it lands.
struct PreparedCopyKey {
    uint32_t texture = 0;
    SDL_Rect source{};
    int width = 0;  // destination pixels
    int height = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{255, 255, 255, 255};

    bool operator==(const PreparedCopyKey& other) const;
};

// SDL's software blitter runs its slow, generic per-pixel loops for any copy that scales, tints,
// fades or mirrors, and its fast ones only for plain 1:1 copies. So each such copy is first made
// into a texture of its final size, tint and orientation, picking the texels SDL's triangle fill
// would, and then drawn 1:1; even made afresh that beats the generic loops. Panels, labels and
// icons ask for the same copy frame after frame and reuse it; a copy nobody asked for during a
// whole frame is freed.
class PreparedCopies {
public:
    PreparedCopies(SDL_Renderer& renderer, std::size_t budgetPixels);
    ~PreparedCopies();
    PreparedCopies(const PreparedCopies&) = delete;
    PreparedCopies& operator=(const PreparedCopies&) = delete;

    // A copy that is already 1:1, untinted and unmirrored gains nothing from preparing.
    static bool Worthwhile(const PreparedCopyKey& key);

    // The prepared texture for `key`, made from `pixels` (the texture's ARGB8888 pixels, unlocked
    // and unencoded) unless it is made already; nullptr when it would overrun the pixel budget
    // or could not be made.
    SDL_Texture* Find(const PreparedCopyKey& key, SDL_Surface& pixels);

    // Starts a frame: copies nobody asked for during the last one are freed.
    void NextFrame();
    // Drops every copy made from `texture`, whose pixels changed or went away.
    void Forget(uint32_t texture);

    std::size_t size() const { return entries_.size(); }
    std::size_t preparedPixels() const { return preparedPixels_; }

private:
    struct TextureDestroy {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDestroy>;

    struct Entry {
        TexturePtr texture;
        uint64_t lastAskedFrame = 0;
        std::size_t pixels = 0;
    };
    struct KeyHash {
        std::size_t operator()(const PreparedCopyKey& key) const;
    };

    TexturePtr Prepare(const PreparedCopyKey& key, SDL_Surface& pixels) const;

    SDL_Renderer& renderer_;
    std::size_t budgetPixels_;
    std::unordered_map<PreparedCopyKey, Entry, KeyHash> entries_;
    uint64_t frame_ = 1;
    std::size_t preparedPixels_ = 0;
};

}  // namespace eng
