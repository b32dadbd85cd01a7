/*
 * Holds the UI's shared services in one State object that is built on first use. Sprites and Text
 * create their default service when the slot is empty, which is why setting nullptr restores the
 * default. The default sprite source takes size and texture from the atlas and adds nine-slice
 * borders parsed from the SVG file.
 */
#include "engine/ui/UIResources.h"

#include <unordered_map>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/i18n/Localization.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/SvgSpriteInfo.h"
#include "engine/ui/TtfTextEngine.h"

namespace eng {
namespace {

// Sprites through the render device's texture cache, with nine-slice borders read from the
// SVG's data-slice attribute. Without a device the cache only measures, which is all layout
// needs.
class AtlasSpriteSource : public UISpriteSource {
public:
    std::optional<UISprite> Find(std::string_view path, float pixelsPerUnit) override {
        Sprite sprite = SpriteAtlas::GetScaled(path, pixelsPerUnit);
        if (sprite.placeholder || sprite.pixelSize.x <= 0.0f || sprite.pixelSize.y <= 0.0f) {
            return std::nullopt;  // the cache has logged the missing file
        }
        return UISprite{sprite.texture, sprite.pixelSize, sprite.uv, BorderOf(path)};
    }

private:
    UIBorders BorderOf(std::string_view path) {
        std::string key(path);
        // Borders are cached by path alone, because they do not depend on pixelsPerUnit.
        if (auto it = borders_.find(key); it != borders_.end()) {
            return it->second;
        }
        UIBorders border{};
        // A path that contains '#' or does not end in ".svg" gets zero borders without any file
        // being loaded.
        if (key.find('#') == std::string::npos && key.ends_with(".svg")) {
            if (auto text = Resources::LoadText(key)) {
                if (auto info = SvgSpriteInfo::Parse(*text)) {
                    border = info->border;
                }
            }
        }
        // Zero borders are stored too, so a file that fails to load or parse is tried only once.
        // The key is moved from here and must not be used afterwards.
        borders_.emplace(std::move(key), border);
        return border;
    }

    std::unordered_map<std::string, UIBorders> borders_;
};

struct State {
    std::unique_ptr<UISpriteSource> sprites;
    std::unique_ptr<TextEngine> text;
    std::function<TextFont()> fontProvider;
    std::vector<AssetPath> inlineSprites = UIResources::DefaultInlineSprites();
};

State& Shared() {
    // Constructing State calls DefaultInlineSprites, so that function must not call Shared itself:
    // re-entering the initialisation of a local static is undefined.
    static State state;
    return state;
}

}  // namespace

UISpriteSource& UIResources::Sprites() {
    State& state = Shared();
    if (!state.sprites) {
        state.sprites = std::make_unique<AtlasSpriteSource>();
    }
    return *state.sprites;
}

// The previous source is destroyed here, so a reference obtained from Sprites must not be kept
// across this call. SetTextEngine has the same effect on Text.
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

TextFont UIResources::DefaultFont() {
    State& state = Shared();
    TextFont font = state.fontProvider ? state.fontProvider() : LanguageFont();
    // An empty path, whether from the provider or the language, means no font was chosen; the
    // fallback then uses face 0.
    if (font.path.empty()) {
        font = {kFallbackFont, 0};
    }
    return font;
}

TextFont UIResources::LanguageFont() {
    FontFace face = Localization::Shared().currentFont();
    return {face.path.string(), face.faceIndex};
}

void UIResources::SetDefaultFontProvider(std::function<TextFont()> provider) {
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
