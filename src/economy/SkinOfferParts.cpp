/*
 * Gives the skin offer screens a shared set of static helpers for their labels, pictures, buttons
 * and preview figures, and for passing the player on to other panels. No state is kept here;
 * callers hand in their own handles. A handle that no longer leads to an object is passed over
 * quietly, so a screen may leave out parts it does not use.
 */
#include "economy/SkinOfferParts.h"

#include <fmt/format.h>

#include "core/common/HeroSkins.h"
#include "economy/CoinShopPanel.h"
#include "economy/Item.h"
#include "economy/RewardPanel.h"
#include "economy/Wardrobe.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/SFX.h"
#include "services/SoundManager.h"

namespace tovarra {

void SkinOfferParts::Show(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

bool SkinOfferParts::IsShown(const eng::Handle<eng::GameObject>& object) {
    const eng::GameObject* found = object.Get();
    // A missing object counts as hidden.
    return found != nullptr && found->activeSelf();
}

void SkinOfferParts::Write(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

std::string SkinOfferParts::Text(std::string_view key, const char* fallback) {
    return eng::Localization::Shared().Get(key, fallback);
}

void SkinOfferParts::Picture(const eng::Handle<eng::Image>& image, const std::string& sprite) {
    // An empty sprite name keeps the picture already there instead of blanking it.
    if (eng::Image* found = image.Get(); found != nullptr && !sprite.empty()) {
        found->SetSprite(sprite);
    }
}

// `press` must hold a callable, because calling an empty `std::function` throws at the click. It
// is moved into the handler, so the caller need not keep it alive.
void SkinOfferParts::Bind(eng::Component& owner, const eng::Handle<eng::GameObject>& holder,
                          std::function<void()> press) {
    eng::GameObject* object = holder.Get();
    eng::Button* button = object != nullptr ? object->GetComponent<eng::Button>() : nullptr;
    if (button == nullptr) {
        return;
    }
    // The click is registered under `owner`, the component the handler belongs to.
    button->onClick.Add(owner, [press = std::move(press)] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
        }
        press();
    });
}

void SkinOfferParts::Dress(const eng::Handle<eng::SkeletonAnimation>& blue,
                           const eng::Handle<eng::SkeletonAnimation>& red, int skin,
                           const char* animation) {
    // Hero 0 is the blue figure and hero 1 the red, matching the order of the list below.
    int hero = 0;
    for (const eng::Handle<eng::SkeletonAnimation>* figure : {&blue, &red}) {
        if (eng::SkeletonAnimation* shown = figure->Get()) {
            HeroSkins::Dress(*shown, skin, hero);
            shown->SetAnimation(animation, true);
        }
        // Counts missing figures too; otherwise a screen without a blue figure would dress its red
        // one as hero 0.
        ++hero;
    }
}

std::string SkinOfferParts::AdCount(const Item& item) {
    // Neither number is capped here, so a watched count above the price would be shown as it is.
    return fmt::format("{}/{}", Wardrobe::AdsWatched(item, item.type), item.price);
}

void SkinOfferParts::PlayPurchase() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(SFX::purchase, kPurchaseVolume);
    }
}

// Only announces. `SetUp_Notify` neither unlocks nor equips, yet it raises the skin-changed event,
// so the caller should have stored the skin beforehand.
void SkinOfferParts::NotifyNewSkin(int skin) {
    if (RewardPanel* notice = RewardPanel::Instance()) {
        notice->SetUp_Notify(skin);
    }
}

void SkinOfferParts::OpenCoinShop() {
    if (CoinShopPanel* coins = CoinShopPanel::Instance()) {
        coins->SetUp();
        return;
    }
    // Leaves a trace in the log, since the player's press would otherwise have no visible result.
    eng::Log::Warn("SkinOfferParts: no coin shop to open");
}

}  // namespace tovarra
