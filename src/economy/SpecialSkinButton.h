#pragma once

#include "economy/Item.h"
#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class GameObject;
class Image;
class Label;
}  // namespace eng

namespace tovarra {

// One special skin on the special skins panel: its picture, the videos still to watch, and a
// way to wear it once owned. A skin not yet in the game only says it is coming.
class SpecialSkinButton : public eng::Component {
    TOVARRA_COMPONENT(SpecialSkinButton)
public:
    void Reflect(eng::Archive& archive) override;
    void Awake() override;

    void SetUp(const Item& shown);
    void Refresh();
    void ShowAd();
    void Select();
    void CheckUnlock();

    eng::Handle<eng::Label> adCountText;
    eng::Handle<eng::Image> icon;
    eng::Handle<eng::GameObject> adBtn;
    eng::Handle<eng::GameObject> selectBtn;
    eng::Handle<eng::GameObject> selectedBtn;
    eng::Handle<eng::GameObject> comingSoonBtn;
    Item item;
};

}  // namespace tovarra
