#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/ui/TextEngine.h"
#include "engine/ui/UISprite.h"

namespace eng {

// The services the UI draws with, shared by every world: where sprites and text come from,
// the default font and the inline sprites of rich text. The renderer and the localization
// service replace the defaults at start-up; tests install their own.
class UIResources {
public:
    // Used when neither the label nor the language names a font that exists.
    static constexpr const char* kFallbackFont = "truetype/dejavu/DejaVuSans-Bold.ttf";

    static UISpriteSource& Sprites();
    // nullptr restores the default, which goes through the render device's texture cache.
    static void SetSpriteSource(std::unique_ptr<UISpriteSource> source);

    static TextEngine& Text();
    // nullptr restores the default SDL_ttf engine.
    static void SetTextEngine(std::unique_ptr<TextEngine> engine);

    // The font labels without one of their own use: the current language's, unless a provider
    // is set (nullptr goes back to the language's).
    static TextFont DefaultFont();
    static void SetDefaultFontProvider(std::function<TextFont()> provider);
    static TextFont LanguageFont();

    // <sprite=N> without a list on the label: 0 coin, 1 heart, 2 gem, 3 gem, 4 lock, 5 star,
    // 6 key. Reward texts use 3 for gems, so both 2 and 3 show one.
    static const std::vector<AssetPath>& InlineSprites();
    static void SetInlineSprites(std::vector<AssetPath> sprites);
    static std::vector<AssetPath> DefaultInlineSprites();
};

}  // namespace eng
