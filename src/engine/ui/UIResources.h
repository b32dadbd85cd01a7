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
    // Used when no font is named and no provider is set.
    static constexpr const char* kFallbackFont = "truetype/dejavu/DejaVuSans-Bold.ttf";

    static UISpriteSource& Sprites();
    // nullptr restores the default, which reads sizes and borders from SVG files only.
    static void SetSpriteSource(std::unique_ptr<UISpriteSource> source);

    static TextEngine& Text();
    // nullptr restores the default SDL_ttf engine.
    static void SetTextEngine(std::unique_ptr<TextEngine> engine);

    // The font of the current language (labels without a font of their own use it).
    static std::string DefaultFontPath();
    static void SetDefaultFontProvider(std::function<std::string()> provider);

    // <sprite=N> without a list on the label: 0 coin, 1 heart, 2 gem, 3 gem, 4 lock, 5 star,
    // 6 key. Reward texts use 3 for gems, so both 2 and 3 show one.
    static const std::vector<AssetPath>& InlineSprites();
    static void SetInlineSprites(std::vector<AssetPath> sprites);
    static std::vector<AssetPath> DefaultInlineSprites();
};

}  // namespace eng
