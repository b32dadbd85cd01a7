/*
 * Draws one slot of the pet panel and hands its clicks to PetPanel. SetUp stores the pet and its
 * two states, then paints the icon and the frame from them, while SetSelected repaints the frame
 * alone. A click runs from the Button through OnSelected to the PetPanel instance, which receives
 * the slot itself.
 */
#include "ui/PetShopButton.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/PetPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(PetShopButton);

void PetShopButton::Reflect(eng::Archive& archive) {
    archive.Field("lockSprite", lockSprite);
    archive.Field("unlockSprite", unlockSprite);
    archive.Field("selectedSprite", selectedSprite);
}

void PetShopButton::Awake() {
    FindParts();
    if (eng::Button* button = GetComponent<eng::Button>()) {
        button->onClick.Add(*this, [this] { OnSelected(); });
    }
}

// Awake and SetUp both call this, so a slot can be filled before it has awoken; once panelImg_ is
// found, later calls return at once.
void PetShopButton::FindParts() {
    if (panelImg_) {
        return;
    }
    if (eng::Image* own = GetComponent<eng::Image>()) {
        panelImg_ = eng::Handle<eng::Image>(own);
    }
    if (eng::GameObject* icon = gameObject().FindChild("Icon")) {
        if (eng::Image* image = icon->GetComponent<eng::Image>()) {
            iconImg_ = eng::Handle<eng::Image>(image);
        }
    }
}

void PetShopButton::SetUp(const Item& shown, bool selected, bool unlocked) {
    FindParts();
    item_ = shown;
    isSelected_ = selected;
    isUnlocked_ = unlocked;
    if (eng::Image* icon = iconImg_.Get()) {
        icon->SetSprite(unlocked ? item_.icon : item_.disableIcon);
    }
    if (eng::Image* panel = panelImg_.Get()) {
        // Locked wins over selected here, whereas SetSelected(true) shows selectedSprite even on a
        // locked slot.
        panel->SetSprite(!unlocked ? lockSprite : selected ? selectedSprite : unlockSprite);
    }
}

void PetShopButton::SetSelected(bool state) {
    if (eng::Image* panel = panelImg_.Get()) {
        panel->SetSprite(state ? selectedSprite : isUnlocked_ ? unlockSprite : lockSprite);
    }
}

void PetShopButton::OnSelected() {
    if (PetPanel* panel = PetPanel::Instance()) {
        panel->OnSelected(*this);
    }
}

}  // namespace tovarra
