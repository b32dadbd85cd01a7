/*
 * Draws one shop slot and answers its tap. ShopPanel hands it an item through SetUp, which works
 * out whether the skin is usable and derives caption, icon and frames from that. The same
 * `isUnlocked_` flag later decides how SetSelected and SetPreview draw and whether a tap wears the
 * skin, so SetUp must run before them. A tap then goes back to ShopPanel, which shows the skin on
 * its preview heroes.
 */
#include "ui/ShopButton.h"

#include "core/common/PrefInfo.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/ShopPanel.h"

namespace tovarra {
namespace {

constexpr float kSlotVolume = 1.0f;

// A missing child or component gives an empty handle, which the drawing code skips.
template <typename T>
eng::Handle<T> ChildPart(eng::GameObject& slot, std::string_view name) {
    eng::GameObject* child = slot.FindChild(name);
    T* part = child != nullptr ? child->GetComponent<T>() : nullptr;
    return part != nullptr ? eng::Handle<T>(part) : eng::Handle<T>{};
}

void PlaySlotSound(const std::string& clip) {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(clip, kSlotVolume);
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(ShopButton);

void ShopButton::Reflect(eng::Archive& archive) {
    archive.Field("lockSprite", lockSprite);
    archive.Field("unlockSprite", unlockSprite);
    archive.Field("currentSprite", currentSprite);
    archive.Field("lockPanelSprite", lockPanelSprite);
    archive.Field("unlockPanelSprite", unlockPanelSprite);
    archive.Field("currentPanelSprite", currentPanelSprite);
    archive.Field("selectSFX", selectSFX);
    archive.Field("clickSFX", clickSFX);
}

void ShopButton::Awake() {
    FindParts();
    if (eng::Button* button = GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { Preview(); });
    }
    // The caption is composed here, not by a localized label: write it again.
    eng::Localization::Shared().languageChanged.Add(*this, [this](const std::string&) {
        // Before the first SetUp there is no item to caption.
        if (hasItem_) {
            SetUp(id_, type_, item_);
        }
    });
}

void ShopButton::FindParts() {
    // Both Awake and SetUp come through here, so the parts are found whichever runs first; a
    // filled `panelImg_` marks the search as done.
    if (panelImg_) {
        return;
    }
    if (eng::Image* own = GetComponent<eng::Image>()) {
        panelImg_ = eng::Handle<eng::Image>(own);
    }
    iconImg_ = ChildPart<eng::Image>(gameObject(), "Icon");
    panel2Img_ = ChildPart<eng::Image>(gameObject(), "Frame");
    nameText_ = ChildPart<eng::Label>(gameObject(), "Label");
}

void ShopButton::SetUp(int skinId, int keyType, const Item& shown) {
    FindParts();
    hasItem_ = true;
    item_ = shown;
    id_ = skinId;
    type_ = keyType;
    // A skin on trial counts as unlocked here, so it can be worn. Callers that need real ownership
    // also check Wardrobe::IsOnTrial.
    isUnlocked_ = PrefInfo::IsUnlocked(id_, type_) || Wardrobe::IsOnTrial(item_.id);
    const bool worn = id_ == Wardrobe::EquippedSkin();
    const eng::Localization& texts = eng::Localization::Shared();
    // The first match wins: a usable skin hides its price, and a daily gift or spin skin never
    // shows one. If nothing matches, the caption stays empty.
    std::string label;
    if (isUnlocked_) {
        label = worn ? texts.Get("/Common/UsingText", "Using")
                     : texts.Get("/Common/SelectText", "Select");
    } else if (item_.isDailyGift) {
        label = texts.Get("/Common/DailyGift", "Daily Gift");
    } else if (item_.isSpin) {
        label = texts.Get("/Common/SpinNow", "Spin Now");
    } else if (item_.price > Item::kCoinPriceAbove) {
        label = std::to_string(item_.price) + "<sprite=0>";
    }
    if (eng::Label* text = nameText_.Get()) {
        text->SetText(std::move(label));
    }
    SetSelected(worn);
    if (eng::Image* icon = iconImg_.Get()) {
        icon->SetSprite(isUnlocked_ ? item_.icon : item_.disableIcon);
    }
}

void ShopButton::ShowFrames(const std::string& panel, const std::string& frame) {
    if (eng::Image* image = panelImg_.Get()) {
        image->SetSprite(panel);
    }
    if (eng::Image* image = panel2Img_.Get()) {
        image->SetSprite(frame);
    }
}

// A locked slot keeps its locked look even when it is passed as selected.
void ShopButton::SetSelected(bool selected) {
    if (selected && isUnlocked_) {
        ShowFrames(currentSprite, currentPanelSprite);
    } else if (isUnlocked_) {
        ShowFrames(unlockSprite, unlockPanelSprite);
    } else {
        ShowFrames(lockSprite, lockPanelSprite);
    }
}

// Changes only the inner frame, so the outer panel still tells whether the skin is worn, owned or
// locked while another one is previewed.
void ShopButton::SetPreview(bool previewed) {
    if (eng::Image* image = panel2Img_.Get()) {
        image->SetSprite(previewed     ? currentPanelSprite
                         : isUnlocked_ ? unlockPanelSprite
                                       : lockPanelSprite);
    }
}

void ShopButton::Preview() {
    if (isUnlocked_) {
        Wardrobe::Wear(item_.id);
        PlaySlotSound(selectSFX);
    } else {
        PlaySlotSound(clickSFX);
    }
    if (ShopPanel* shop = ShopPanel::Instance()) {
        shop->PreviewSkin(item_.id);
    }
}

// Redraws nothing itself; ShopPanel follows it with ActiveTab, whose SetUp call refreshes the
// slot.
void ShopButton::Unlock() {
    isUnlocked_ = true;
    Wardrobe::Unlock(id_);
    // Each way to own a skin names itself in analytics; this is the shop's.
    AnalyticsManager::LogEvent("SHOP_BUY_HERO_" + std::to_string(id_));
}

}  // namespace tovarra
