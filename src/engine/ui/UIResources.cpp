#include "engine/ui/UIResources.h"

#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/SvgSpriteInfo.h"
#include "engine/ui/TtfTextEngine.h"

namespace eng {
namespace {

// Knows sizes and borders of SVG sprites without loading textures.
class SvgFileSpriteSource : public UISpriteSource {
public:
    std::optional<UISprite> Find(std::string_view path, float) override {
        std::string key(path);
        if (auto it = cache_.find(key); it != cache_.end()) {
            return it->second;
        }
        std::optional<UISprite> sprite;
        if (auto text = Resources::LoadText(path)) {
            sprite = SvgSpriteInfo::Parse(*text);
            if (!sprite) {
                Log::Warn("UI sprite '{}' has no readable size", key);
            }
        } else {
            Log::Warn("UI sprite '{}' not found", key);
        }
        cache_.emplace(key, sprite);
        return sprite;
    }

private:
    std::unordered_map<std::string, std::optional<UISprite>> cache_;
};

struct State {
    std::unique_ptr<UISpriteSource> sprites;
    std::unique_ptr<TextEngine> text;
    std::function<std::string()> fontProvider;
    std::vector<AssetPath> inlineSprites = UIResources::DefaultInlineSprites();
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

UISpriteSource& UIResources::Sprites() {
    State& state = Shared();
    if (!state.sprites) {
        state.sprites = std::make_unique<SvgFileSpriteSource>();
    }
    return *state.sprites;
}

void UIResources::SetSpriteSource(std::unique_ptr<UISpriteSource> source) {
    Shared().sprites = std::move(source);
}

TextEngine& UIResources::Text() {
    State& state = Shared();
    if (!state.text) {
        state.text = std::make_unique<TtfTextEngine>();
    }
    return *state.text;
}

void UIResources::SetTextEngine(std::unique_ptr<TextEngine> engine) {
    Shared().text = std::move(engine);
}

std::string UIResources::DefaultFontPath() {
    State& state = Shared();
    if (state.fontProvider) {
        std::string path = state.fontProvider();
        if (!path.empty()) {
            return path;
        }
    }
    return kFallbackFont;
}

void UIResources::SetDefaultFontProvider(std::function<std::string()> provider) {
    Shared().fontProvider = std::move(provider);
}

const std::vector<AssetPath>& UIResources::InlineSprites() {
    return Shared().inlineSprites;
}

void UIResources::SetInlineSprites(std::vector<AssetPath> sprites) {
    Shared().inlineSprites = std::move(sprites);
}

std::vector<AssetPath> UIResources::DefaultInlineSprites() {
    return {{"sprites/ui/icon_coin.svg"}, {"sprites/ui/icon_heart.svg"},
            {"sprites/ui/icon_gem.svg"},  {"sprites/ui/icon_gem.svg"},
            {"sprites/ui/icon_lock.svg"}, {"sprites/ui/icon_star.svg"},
            {"sprites/ui/icon_key.svg"}};
}

}  // namespace eng
