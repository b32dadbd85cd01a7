#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/ShopButton.h"
#include "ui/panels/Panel.h"

namespace eng {
class Label;
class SkeletonAnimation;
}  // namespace eng

namespace tovarra {

// The skins shop: three tabs (skins for videos, for progress or gifts, and a random skin for
// coins), a grid of slots, two heroes previewing the chosen skin, and under them what the chosen
// skin asks for. It keeps nothing between openings: the grid is rebuilt from the catalogue and
// the profile each time.
class ShopPanel : public Panel, public Singleton<ShopPanel> {
    TOVARRA_COMPONENT(ShopPanel)
public:
    static constexpr int kTabs = 3;
    static constexpr int kAdsTab = 0;
    static constexpr int kProgressTab = 1;
    static constexpr int kCoinTab = 2;
    static constexpr float kPurchaseVolume = 1.0f;
    static constexpr const char* kPreviewAnimation = "idle1";

    void Reflect(eng::Archive& archive) override;
    void Awake() override { ClaimInstance(*this); }
    void OnDestroy() override { ReleaseInstance(*this); }
    void PostInit() override;

    // Opens on the tab of the equipped skin, unless home is already starting a level.
    void SetUp();
    void ChangePage(int tab);
    void ActiveTab(int tab);
    void PreviewSkin(int skin);
    void SetSelected(ShopButton& slot);
    // The action buttons.
    void BuyRandom();
    void BuySelected();
    void TryIt();
    void PlayNow();
    void OpenPets();
    void Close() override;

    // Where a purchase short of coins sends the player.
    static void OpenCoinShop();
    // The notice of a skin just owned.
    static void NotifyNewSkin(int skin);

    std::string purchaseSFX = "purchase";

    int currentTab() const { return currentTab_; }
    ShopButton* currentButton() const { return currentButton_.Get(); }
    std::string priceText() const;
    // Whether an action button ("Buy", "Ad", "Selected", "Play", "Try", "Trying") shows.
    bool IsShown(std::string_view action) const;
    const std::vector<eng::Handle<ShopButton>>& buttons() const { return buttons_; }

private:
    void FindParts();
    void BindActions();
    void ShowBalance();
    void PlaceStage();
    void ShowHomeView(bool shown);
    void PlaceSelected(eng::Vec2 place);
    void Show(eng::Handle<eng::GameObject>& action, bool shown);
    static void SetLabel(eng::Handle<eng::Label>& label, std::string text);
    // The slots from the first up to the first hidden one.
    std::vector<ShopButton*> ShownSlots() const;
    void PreviewHeroes(int skin);
    void ShowProgressActions(ShopButton& slot);
    void ShowTryActions(ShopButton* slot);
    void ShowAdCount(const Item& item);
    std::string AdCountOf(const Item& item) const;

    std::vector<eng::Handle<ShopButton>> buttons_;
    std::vector<eng::Handle<eng::GameObject>> topBtns_;
    std::vector<eng::Handle<eng::GameObject>> topUnSelectBtns_;
    eng::Handle<eng::GameObject> view_;
    eng::Handle<eng::GameObject> stage_;
    eng::Handle<eng::GameObject> holder_;
    eng::Handle<eng::GameObject> buyBtn_, adBtn_, selectBtn_, selectedBtn_, playBtn_, tryBtn_,
        tryingBtn_, fairy1_, fairy2_;
    eng::Handle<eng::Label> playText_, adCountText_, priceText_, coinText_;
    eng::Handle<eng::SkeletonAnimation> blueAnim_, redAnim_;
    eng::Handle<ShopButton> currentButton_;
    int currentTab_ = 0;
};

}  // namespace tovarra
