#pragma once

#include <string>

#include "economy/Item.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One slot of the shop's grid: the skin's picture on a frame that says locked, owned or worn,
// and under it what unlocks it. Its own children: "Icon", "Frame" and "Label".
class ShopButton : public eng::Component {
    TOVARRA_COMPONENT(ShopButton)
public:
    std::string lockSprite = "sprites/ui/shop_slot_locked.svg";
    std::string unlockSprite = "sprites/ui/shop_slot.svg";
    std::string currentSprite = "sprites/ui/shop_slot_worn.svg";
    std::string lockPanelSprite = "sprites/ui/shop_frame_locked.svg";
    std::string unlockPanelSprite = "sprites/ui/shop_frame.svg";
    std::string currentPanelSprite = "sprites/ui/shop_frame_preview.svg";
    std::string selectSFX = "purchase";
    std::string clickSFX = "clickSFX";

    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void SetUp(int skinId, int keyType, const Item& shown);
    // The slot's tap: an owned skin is worn at once; either way the shop previews it.
    void Preview();
    // Owns the skin from now on and wears it.
    void Unlock();
    void SetPreview(bool previewed);
    void SetSelected(bool selected);

    int id() const { return id_; }
    int type() const { return type_; }
    bool isUnlocked() const { return isUnlocked_; }
    const Item& item() const { return item_; }

private:
    void FindParts();
    void ShowFrames(const std::string& panel, const std::string& frame);

    int id_ = 0;

    bool hasItem_ = false;
    int type_ = 0;
    bool isUnlocked_ = false;
    Item item_;
    eng::Handle<eng::Label> nameText_;
    eng::Handle<eng::Image> panelImg_;
    eng::Handle<eng::Image> iconImg_;
    eng::Handle<eng::Image> panel2Img_;
};

}  // namespace tovarra
