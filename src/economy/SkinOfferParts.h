#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Handle.h"

namespace eng {
class Component;
class GameObject;
class Image;
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

struct Item;

// What the skin offers (the trial, the free skin, the expired trial, the special skins) do
// alike: show and word their parts, answer their buttons with a click, dress their preview
// figures, and hand a player short of coins to the coin shop.
class SkinOfferParts {
public:
    static constexpr float kPurchaseVolume = 1.0f;
    static constexpr const char* kPreviewAnimation = "run";

    static void Show(const eng::Handle<eng::GameObject>& object, bool shown);
    static bool IsShown(const eng::Handle<eng::GameObject>& object);
    static void Write(const eng::Handle<eng::Label>& label, std::string text);
    static std::string Text(std::string_view key, const char* fallback);
    static void Picture(const eng::Handle<eng::Image>& image, const std::string& sprite);
    // Calls `press` on a click of the button on `holder`, after the click sound.
    static void Bind(eng::Component& owner, const eng::Handle<eng::GameObject>& holder,
                     std::function<void()> press);
    // The preview figures wear `skin` ("<id>_1" blue, "<id>_2" red) and play `animation`.
    static void Dress(const eng::Handle<eng::SkeletonAnimation>& blue,
                      const eng::Handle<eng::SkeletonAnimation>& red, int skin,
                      const char* animation = kPreviewAnimation);
    // "3/5": videos watched toward `item` out of its price.
    static std::string AdCount(const Item& item);
    static void PlayPurchase();
    static void NotifyNewSkin(int skin);
    static void OpenCoinShop();
};

}  // namespace tovarra
