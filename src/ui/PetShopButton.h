#pragma once

#include <string>

#include "economy/Item.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Image;
}

namespace tovarra {

// One slot of the pet panel: the pet's picture on a frame that says locked, owned or chosen.
// Its own child "Icon" shows the pet.
class PetShopButton : public eng::Component {
    TOVARRA_COMPONENT(PetShopButton)
public:
    std::string lockSprite = "sprites/ui/shop_slot_locked.svg";
    std::string unlockSprite = "sprites/ui/shop_slot.svg";
    std::string selectedSprite = "sprites/ui/shop_slot_worn.svg";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void SetUp(const Item& shown, bool selected, bool unlocked);
    // The frame of the slot the panel points at; the chosen pet stays as stored.
    void SetSelected(bool state);
    void OnSelected();

    const Item& item() const { return item_; }
    bool isUnlocked() const { return isUnlocked_; }
    bool isSelected() const { return isSelected_; }

private:
    void FindParts();

    Item item_;
    bool isUnlocked_ = false;
    bool isSelected_ = false;
    eng::Handle<eng::Image> iconImg_;
    eng::Handle<eng::Image> panelImg_;
};

}  // namespace tovarra
