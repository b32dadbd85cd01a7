/*
 * Runs the skin shop: tabs of slots, two preview heroes in the world and a row of action buttons.
 * SetUp opens it on the worn skin's tab. ChangePage goes through ActiveTab, which loads the items
 * into the reused slots and sets the first choice of buttons, and then PreviewSkin, which refines
 * the buttons for one skin. `currentButton_` is the slot that the ad, trial and play actions work
 * on, and `currentTab_` tells them which rules apply. Purchases and finished videos change the
 * wardrobe first and then go through ActiveTab again to redraw.
 */
#include "ui/ShopPanel.h"

#include <fmt/format.h>

#include <charconv>

#include "core/common/GameMode.h"
#include "core/common/HeroSkins.h"
#include "core/common/Loc.h"
#include "core/common/PrefInfo.h"
#include "economy/CoinManager.h"
#include "economy/CoinShopPanel.h"
#include "economy/DailyRewardPanel.h"
#include "economy/ItemList.h"
#include "economy/RewardPanel.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"
#include "ui/Home.h"
#include "ui/MessagePanel.h"
#include "ui/PetPanel.h"
#include "ui/ShopButton.h"
#include "ui/SpinPanel.h"
#include "ui/panels/PanelParts.h"

namespace tovarra {
namespace {

constexpr const char* kActions = "View/Sheet/Actions/";
constexpr int kNoLevel = 0;
// Where the worn mark sits: in the main action's place, or beside the coin tab's buy button so
// another random skin can still be bought (canvas units).
constexpr eng::Vec2 kSelectedPlace{-170.0f, 130.0f};
constexpr eng::Vec2 kSelectedBesideBuy{265.0f, 130.0f};

std::string Text(std::string_view key, const char* fallback) {
    return eng::Localization::Shared().Get(key, fallback);
}

// Reads the level from the start of the item's name: "12" gives 12. A name that does not begin
// with a number leaves `kNoLevel`, since from_chars does not touch its output on failure.
int LevelOf(const Item& item) {
    int level = kNoLevel;
    std::from_chars(item.name.data(), item.name.data() + item.name.size(), level);
    return level;
}

template <typename T>
eng::Handle<T> PartAt(eng::GameObject& root, std::string_view path) {
    return panel_parts::PartAt<T>(root, path, "ShopPanel");
}

eng::Handle<eng::GameObject> ObjectAt(eng::GameObject& root, std::string_view path) {
    return panel_parts::ObjectAt(root, path, "ShopPanel");
}

using panel_parts::IsActive;
using panel_parts::SetActive;

}  // namespace

TOVARRA_REGISTER_COMPONENT(ShopPanel);

void ShopPanel::Reflect(eng::Archive& archive) {
    Panel::Reflect(archive);
    archive.Field("purchaseSFX", purchaseSFX);
}

// The parts must be found before the view and stage can be hidden, because their handles are empty
// until then.
void ShopPanel::PostInit() {
    ClaimInstance(*this);
    FindParts();
    BindActions();
    SetActive(view_, false);
    SetActive(stage_, false);
}

void ShopPanel::FindParts() {
    eng::GameObject& root = gameObject();
    view_ = ObjectAt(root, "View");
    stage_ = ObjectAt(root, "Stage");
    holder_ = ObjectAt(root, "View/Sheet/Grid");
    buttons_.clear();
    if (eng::GameObject* grid = holder_.Get()) {
        // The order of the grid's children matters: ActiveTab puts item i into slot i.
        for (const auto& slot : grid->children()) {
            if (ShopButton* button = slot->GetComponent<ShopButton>()) {
                buttons_.emplace_back(button);
            }
        }
    }
    topBtns_.clear();
    topUnSelectBtns_.clear();
    for (int tab = 0; tab < kTabs; ++tab) {
        // An entry is added for each tab even if its object was not found, because ChangePage
        // indexes both lists up to `kTabs`.
        topBtns_.push_back(ObjectAt(root, fmt::format("View/Sheet/Tabs/Tab {}/On", tab)));
        topUnSelectBtns_.push_back(ObjectAt(root, fmt::format("View/Sheet/Tabs/Tab {}/Off", tab)));
    }
    const std::string actions = kActions;
    buyBtn_ = ObjectAt(root, actions + "Buy");
    adBtn_ = ObjectAt(root, actions + "Ad");
    selectBtn_ = ObjectAt(root, actions + "Select");
    selectedBtn_ = ObjectAt(root, actions + "Selected");
    playBtn_ = ObjectAt(root, actions + "Play");
    tryBtn_ = ObjectAt(root, actions + "Try");
    tryingBtn_ = ObjectAt(root, actions + "Trying");
    priceText_ = PartAt<eng::Label>(root, actions + "Buy/Caption");
    adCountText_ = PartAt<eng::Label>(root, actions + "Ad/Caption");
    playText_ = PartAt<eng::Label>(root, actions + "Play/Caption");
    coinText_ = PartAt<eng::Label>(root, "View/Header/Coins/Amount");
    blueAnim_ = PartAt<eng::SkeletonAnimation>(root, "Stage/Blue");
    redAnim_ = PartAt<eng::SkeletonAnimation>(root, "Stage/Red");
    fairy1_ = ObjectAt(root, "Stage/Fairy 1");
    fairy2_ = ObjectAt(root, "Stage/Fairy 2");
}

void ShopPanel::BindActions() {
    // Ties a button's click to a member function; a button that is not found is passed over.
    // Select, Selected and Trying get no handler here.
    const auto bind = [this](std::string_view path, auto handler) {
        eng::Handle<eng::Button> button = PartAt<eng::Button>(gameObject(), path);
        if (eng::Button* found = button.Get()) {
            found->onClick.Add(*this, [this, handler] { (this->*handler)(); });
        }
    };
    const std::string actions = kActions;
    bind(actions + "Buy", &ShopPanel::BuyRandom);
    bind(actions + "Ad", &ShopPanel::BuySelected);
    bind(actions + "Try", &ShopPanel::TryIt);
    bind(actions + "Play", &ShopPanel::PlayNow);
    bind("View/Header/Close", &ShopPanel::Close);
    bind("View/Sheet/Pets", &ShopPanel::OpenPets);
    for (int tab = 0; tab < kTabs; ++tab) {
        eng::Handle<eng::Button> header =
            PartAt<eng::Button>(gameObject(), fmt::format("View/Sheet/Tabs/Tab {}", tab));
        if (eng::Button* found = header.Get()) {
            // The tab number is captured by value, as the loop variable is gone by the time of the
            // click.
            found->onClick.Add(*this, [this, tab] { ChangePage(tab); });
        }
    }
    // The coins shown follow every change, a purchase here or a video in the coin shop.
    CoinManager::onUpdate().Add(*this,
                                [this](const std::string&, const std::string&) { ShowBalance(); });
}

void ShopPanel::ShowBalance() {
    SetLabel(coinText_, fmt::format("{}<sprite=0>", Wardrobe::Balance()));
}

void ShopPanel::SetLabel(eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

void ShopPanel::Show(eng::Handle<eng::GameObject>& action, bool shown) {
    SetActive(action, shown);
}

std::string ShopPanel::priceText() const {
    const eng::Label* label = priceText_.Get();
    return label != nullptr ? label->text : std::string{};
}

// Takes the action's name as it stands under `kActions`, for example "Buy"; an unknown name counts
// as not shown.
bool ShopPanel::IsShown(std::string_view action) const {
    const std::pair<std::string_view, const eng::Handle<eng::GameObject>*> actions[] = {
        {"Buy", &buyBtn_},           {"Ad", &adBtn_},     {"Select", &selectBtn_},
        {"Selected", &selectedBtn_}, {"Play", &playBtn_}, {"Try", &tryBtn_},
        {"Trying", &tryingBtn_}};
    for (const auto& [name, object] : actions) {
        if (name == action) {
            return IsActive(*object);
        }
    }
    return false;
}

// Expects the shown slots to stand together at the front of the grid: the walk ends at the first
// missing or hidden one, and slots after such a gap are not returned.
std::vector<ShopButton*> ShopPanel::ShownSlots() const {
    std::vector<ShopButton*> shown;
    for (const eng::Handle<ShopButton>& handle : buttons_) {
        ShopButton* slot = handle.Get();
        if (slot == nullptr || !slot->gameObject().activeSelf()) {
            break;
        }
        shown.push_back(slot);
    }
    return shown;
}

void ShopPanel::SetUp() {
    // Nothing opens once home has started something else.
    if (Home* home = Home::Instance(); home != nullptr && home->isStarted) {
        return;
    }
    eng::Log::Info("ShopPanel.SetUp");
    SetActive(view_, true);
    SetActive(stage_, true);
    ShowHomeView(false);
    PlaceStage();
    Open();
    ShowBalance();
    // Comes last because it fills the slots and dresses the heroes, starting from the tab that
    // holds the worn skin.
    ChangePage(ItemList::Skins().GetType(Wardrobe::EquippedSkin()));
}

void ShopPanel::ShowHomeView(bool shown) {
    // Home's buttons and counters lie on a canvas, which would cover the preview heroes that
    // stand in the world behind the shop's open top.
    Home* home = Home::Instance();
    // Hiding always goes through, but the view comes back only if home itself is shown, so closing
    // the shop elsewhere does not bring home's buttons up.
    if (home != nullptr && (!shown || home->isShown())) {
        SetActive(home->view, shown);
    }
}

void ShopPanel::PlaceStage() {
    // The preview heroes stand in the world, in the picture's upper part, wherever the camera
    // rests while the shop is open.
    eng::GameObject* stage = stage_.Get();
    const eng::Camera* camera = eng::Camera::main();
    if (stage == nullptr || camera == nullptr) {
        return;
    }
    stage->SetPosition(camera->gameObject().position());
}

// ActiveTab has to run first: PreviewSkin compares the item ids that it loads into the slots, and
// the preview frame would be overwritten by its redraw.
void ShopPanel::ChangePage(int tab) {
    for (int i = 0; i < kTabs; ++i) {
        SetActive(topBtns_[static_cast<std::size_t>(i)], i == tab);
        SetActive(topUnSelectBtns_[static_cast<std::size_t>(i)], i != tab);
    }
    ActiveTab(tab);
    PreviewSkin(Wardrobe::EquippedSkin());
}

// Fills the slots for one tab and chooses the action buttons from the worn skin alone. Callers
// that have another skin in view follow it with PreviewSkin.
void ShopPanel::ActiveTab(int tab) {
    eng::Log::Info("TAB: {}", tab);
    currentTab_ = tab;
    if (tab == kCoinTab) {
        SetLabel(priceText_,
                 fmt::format("{}<sprite=0>", Wardrobe::RandomPrice(Wardrobe::BuyCount())));
    }
    // Slots are shared between tabs, so the old choice would now point at a different item. It
    // stays empty when the worn skin is not on this tab.
    currentButton_ = {};
    const std::vector<Item> items = ItemList::Skins().Get(tab);
    bool allUnlocked = true;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        ShopButton* slot = buttons_[i].Get();
        if (slot == nullptr) {
            continue;
        }
        // Slots beyond the item list are hidden, and items beyond the last slot are not shown.
        const bool shown = i < items.size() && items[i].isActive;
        slot->gameObject().SetActive(shown);
        if (!shown) {
            continue;
        }
        slot->SetUp(items[i].id, PrefInfo::kSkinType, items[i]);
        if (items[i].id == Wardrobe::EquippedSkin()) {
            currentButton_ = eng::Handle<ShopButton>(slot);
        }
        // A skin on trial counts as unlocked here. A tab with no shown items also ends up as all
        // unlocked, which hides the buy, ad and play buttons.
        allUnlocked = allUnlocked && slot->isUnlocked();
    }
    for (ShopButton* slot : ShownSlots()) {
        slot->SetSelected(slot == currentButton_.Get());
    }
    Show(selectedBtn_, false);
    Show(playBtn_, false);
    Show(selectBtn_, false);
    if (!allUnlocked) {
        Show(adBtn_, tab == kAdsTab);
        Show(buyBtn_, tab == kCoinTab);
        Show(playBtn_, tab == kProgressTab);
        ShopButton* current = currentButton_.Get();
        // With no slot chosen an ad would have no skin to count towards, so the button waits for a
        // tap.
        if (tab == kAdsTab && current == nullptr) {
            Show(adBtn_, false);
        }
        if (tab == kProgressTab && current == nullptr) {
            Show(buyBtn_, false);
            Show(playBtn_, false);
            Show(adBtn_, false);
        }
        // The current slot is the worn skin at this point; ShowProgressActions replaces this
        // choice once PreviewSkin runs for a skin of this tab.
        if (tab == kProgressTab && current != nullptr) {
            Show(selectedBtn_, current->isUnlocked());
            Show(adBtn_, !current->isUnlocked());
            Show(playBtn_, !current->isUnlocked());
        }
    } else {
        Show(buyBtn_, false);
        Show(playBtn_, false);
        Show(adBtn_, false);
    }
}

// Dresses both heroes and their fairies without touching what the player wears. Index 0 is the
// blue hero and the first fairy, index 1 the red hero and the second.
void ShopPanel::PreviewHeroes(int skin) {
    for (auto [figure, hero] : {std::pair{&blueAnim_, 0}, std::pair{&redAnim_, 1}}) {
        if (eng::SkeletonAnimation* shown = figure->Get()) {
            HeroSkins::Dress(*shown, skin, hero);
            shown->SetAnimation(kPreviewAnimation, true);
        }
    }
    int hero = 0;
    for (const eng::Handle<eng::GameObject>* fairy : {&fairy1_, &fairy2_}) {
        const std::string picture = HeroSkins::FairyPicture(skin, hero++);
        eng::GameObject* shown = fairy->Get();
        auto* sprite = shown != nullptr ? shown->GetComponent<eng::SpriteRenderer>() : nullptr;
        if (sprite != nullptr && !picture.empty()) {
            sprite->SetSprite(eng::AssetPath{picture});
        }
        // A skin without a fairy picture hides the fairy, so the one of the previous preview does
        // not linger.
        SetActive(*fairy, !picture.empty());
    }
}

// For these items `price` is a number of videos, not coins: one watched out of three reads "1/3
// ADS".
std::string ShopPanel::AdCountOf(const Item& item) const {
    return fmt::format("{}/{} {}", Wardrobe::AdsWatched(item, item.type), item.price,
                       Text(Loc::ID::Shop::AdsText, "ADS"));
}

void ShopPanel::ShowAdCount(const Item& item) {
    SetLabel(adCountText_, AdCountOf(item));
}

// Picks the single way forward for a locked skin of the progress tab: the daily gift, the spin, a
// claim by video, or playing on to its level.
void ShopPanel::ShowProgressActions(ShopButton& slot) {
    const Item& item = slot.item();
    // A skin on trial is unlocked but not owned, so it gets no worn mark.
    Show(selectedBtn_, slot.isUnlocked() && !Wardrobe::IsOnTrial(item.id));
    Show(adBtn_, false);
    Show(playBtn_, false);
    if (slot.isUnlocked()) {
        return;
    }
    if (item.isDailyGift) {
        SetLabel(playText_, Text(Loc::ID::Shop::DailyGiftOnly, "Daily Gift Only"));
        Show(playBtn_, true);
    } else if (item.isSpin) {
        SetLabel(playText_, Text(Loc::ID::Shop::SpinOnly, "Spin Only"));
        // The player must be past the level: a skin named "10" still shows "Unlock at lv.10" when
        // the unlocked level is 10, and can be claimed from 11 on. The claim borrows the ad button
        // and its caption.
        Show(playBtn_, true);
    } else if (LevelOf(item) < PrefInfo::GetTotalUnlockedLevel(GameMode::Block)) {
        SetLabel(adCountText_, Text(Loc::ID::Shop::GetIt, "GET IT"));
        Show(adBtn_, true);
    } else {
        SetLabel(playText_, Text(Loc::ID::Shop::UnlockAtLevel, "Unlock at lv.") + item.name);
        Show(playBtn_, true);
    }
}

// Must run after ShowProgressActions, because it reads whether that left the ad button showing. A
// trial is offered neither for an owned skin nor next to a claim on the progress tab.
void ShopPanel::ShowTryActions(ShopButton* slot) {
    const bool hide = slot == nullptr ||
                      (slot->isUnlocked() && !Wardrobe::IsOnTrial(slot->item().id)) ||
                      (currentTab_ == kProgressTab && IsActive(adBtn_));
    if (hide) {
        Show(tryBtn_, false);
        Show(tryingBtn_, false);
        return;
    }
    const bool trying = Wardrobe::IsOnTrial(slot->item().id);
    Show(tryBtn_, !trying);
    Show(tryingBtn_, trying);
}

void ShopPanel::PlaceSelected(eng::Vec2 place) {
    if (eng::GameObject* mark = selectedBtn_.Get()) {
        if (eng::RectTransform* rect = mark->GetComponent<eng::RectTransform>()) {
            rect->anchoredPosition = place;
        }
    }
}

// Shows a skin on the heroes and makes its slot the current one. If no shown slot holds the skin,
// `currentButton_` keeps its value, and the buttons follow that slot or, when it is empty, only
// the trial buttons are updated.
void ShopPanel::PreviewSkin(int skin) {
    PreviewHeroes(skin);
    // Back to the default place first; only a coin skin moves the mark further down.
    PlaceSelected(kSelectedPlace);
    for (ShopButton* slot : ShownSlots()) {
        const bool previewed = slot->item().id == skin;
        if (previewed) {
            currentButton_ = eng::Handle<ShopButton>(slot);
        }
        // Each shown slot is told, so the frame of the previous preview is cleared as well.
        slot->SetPreview(previewed);
    }
    ShopButton* current = currentButton_.Get();
    if (current != nullptr && current->item().type == kProgressTab) {
        ShowProgressActions(*current);
    }
    ShowTryActions(current);
    if (current == nullptr) {
        return;
    }
    const Item& item = current->item();
    // Trial skins count as not owned, so their ad button and count stay available during the
    // trial.
    const bool owned = current->isUnlocked() && !Wardrobe::IsOnTrial(item.id);
    if (item.type == kAdsTab) {
        Show(selectedBtn_, owned);
        Show(adBtn_, !owned);
        if (!owned) {
            ShowAdCount(item);
        }
    } else if (currentTab_ == kProgressTab) {
        Show(buyBtn_, false);
    }
    if (item.type == kCoinTab) {
        Show(selectedBtn_, owned);
        PlaceSelected(kSelectedBesideBuy);
    }
}

// Makes a slot the chosen one: an unlocked skin is put on, a locked one brings up the button that
// can unlock it.
void ShopPanel::SetSelected(ShopButton& slot) {
    for (ShopButton* shown : ShownSlots()) {
        shown->SetSelected(shown == &slot);
    }
    Show(buyBtn_, false);
    Show(adBtn_, false);
    if (!slot.isUnlocked()) {
        Show(slot.item().type == kCoinTab ? buyBtn_ : adBtn_, true);
    } else {
        Wardrobe::Wear(slot.item().id);
        // ActiveTab resets the current slot, the frames and the buttons, so the preview and
        // `currentButton_` are set after it.
        ActiveTab(currentTab_);
    }
    PreviewHeroes(slot.item().id);
    slot.SetPreview(true);
    currentButton_ = eng::Handle<ShopButton>(&slot);
    if (slot.item().type == kAdsTab) {
        ShowAdCount(slot.item());
    }
}

void ShopPanel::BuyRandom() {
    // Read once before CountPurchase, so the price and the logged number belong to the same
    // purchase.
    const int bought = Wardrobe::BuyCount();
    const int price = Wardrobe::RandomPrice(bought);
    if (Wardrobe::Balance() < price) {
        OpenCoinShop();
        return;
    }
    std::vector<ShopButton*> locked;
    for (ShopButton* slot : ShownSlots()) {
        // A skin on trial reads as unlocked and is therefore left out of the draw.
        if (!slot->isUnlocked()) {
            locked.push_back(slot);
        }
    }
    // Checked before any coins are spent; the draw below also needs at least one candidate.
    if (locked.empty()) {
        if (MessagePanel* message = MessagePanel::Instance()) {
            message->SetUp(
                Text(Loc::ID::Shop::UnlockedEverything, "You already unlocked everything"),
                Text(Loc::ID::Common::MessageText, "MESSAGE"));
        }
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(purchaseSFX, kPurchaseVolume);
    }
    Wardrobe::Spend(price);
    ShopButton* won = random().Pick(locked);
    won->Unlock();
    AnalyticsManager::LogEvent("UNLOCK_SKIN_" + std::to_string(bought));
    Wardrobe::CountPurchase();
    NotifyNewSkin(won->item().id);
    // Redraws the slots and the price for the next purchase; the won skin is previewed afterwards
    // because this step falls back to the worn one.
    ActiveTab(kCoinTab);
    PreviewSkin(won->item().id);
}

void ShopPanel::BuySelected() {
    MasterControl* master = MasterControl::Instance();
    ShopButton* slot = currentButton_.Get();
    if (master == nullptr || slot == nullptr) {
        return;
    }
    // The video's result arrives through a callback, so the slot is kept as a handle and looked up
    // again, in case it is gone by then.
    const eng::Handle<ShopButton> asked(slot);
    master->ShowRewardedAd([this, asked](bool paid) {
        ShopButton* current = asked.Get();
        // An unpaid video, a lost slot or a closed shop counts nothing.
        if (!paid || current == nullptr || !isOpen()) {
            return;
        }
        const int watched = Wardrobe::CountAd(current->item(), current->item().type);
        SetSelected(*current);
        // With a price of 3, the first two videos only raise the count and the third unlocks the
        // skin.
        if (watched >= current->item().price) {
            current->Unlock();
            NotifyNewSkin(current->item().id);
            ActiveTab(currentTab_);
            PreviewSkin(current->item().id);
            // Set after the redraw, so that the new skin ends with the worn mark in place of the
            // ad button.
            Show(adBtn_, false);
            Show(selectedBtn_, true);
        }
    });
}

void ShopPanel::TryIt() {
    MasterControl* master = MasterControl::Instance();
    ShopButton* slot = currentButton_.Get();
    if (master == nullptr || slot == nullptr) {
        return;
    }
    // The id is copied, so the trial goes to the skin that was asked for even if another slot is
    // chosen during the video.
    const int skin = slot->item().id;
    master->ShowRewardedAd([this, skin](bool paid) {
        if (!paid) {
            return;
        }
        Show(tryingBtn_, true);
        Show(tryBtn_, false);
        Wardrobe::StartTrial(skin);
        NotifyNewSkin(skin);
        Close();
        AnalyticsManager::LogEvent("Mone_Shop_TryIt_" + AnalyticsManager::GetLevel(skin));
    });
}

void ShopPanel::PlayNow() {
    ShopButton* slot = currentButton_.Get();
    if (currentTab_ != kProgressTab || slot == nullptr) {
        return;
    }
    // A copy of the item, so the choice below does not depend on the slot after the shop has
    // closed.
    const Item item = slot->item();
    // Closing comes first because Close clears home's `isStarted` and restores its view; run
    // later, it would do so over the screen opened below.
    Close();
    // Same order of cases as in ShowProgressActions, so the button does what its caption says.
    if (item.isDailyGift) {
        if (DailyRewardPanel* daily = DailyRewardPanel::Instance()) {
            daily->SetUp();
        }
    } else if (item.isSpin) {
        if (SpinPanel* spin = SpinPanel::Instance()) {
            spin->SetUp();
        }
    } else if (Home* home = Home::Instance()) {
        home->PlayNow();
    }
}

void ShopPanel::OpenPets() {
    if (PetPanel* pets = PetPanel::Instance()) {
        pets->SetUp();
    }
}

// Undoes SetUp: the view and the preview stage are hidden, and home may start something again.
void ShopPanel::Close() {
    Panel::Close();
    SetActive(view_, false);
    SetActive(stage_, false);
    if (Home* home = Home::Instance()) {
        home->isStarted = false;
    }
    ShowHomeView(true);
}

void ShopPanel::OpenCoinShop() {
    if (CoinShopPanel* coins = CoinShopPanel::Instance()) {
        coins->SetUp();
        return;
    }
    // A scene without the wallet's coin shop still tells the player why nothing was bought.
    if (MessagePanel* message = MessagePanel::Instance()) {
        message->SetUp(Text(Loc::ID::Shop::NotEnoughCoins, "Not enough coins"),
                       Text(Loc::ID::Common::MessageText, "MESSAGE"));
    }
}

// The reward panel is preferred and the plain message is the fallback; with neither in the scene
// the new skin is only logged.
void ShopPanel::NotifyNewSkin(int skin) {
    eng::Log::Info("ShopPanel: new skin {}", skin);
    if (RewardPanel* notice = RewardPanel::Instance()) {
        notice->SetUp_Notify(skin);
        return;
    }
    if (MessagePanel* message = MessagePanel::Instance()) {
        message->SetUp(Text(Loc::ID::Shop::NewSkinText, "A new skin for your heroes!"),
                       Text(Loc::ID::Common::CongratulationText, "Congratulations"));
    }
}

}  // namespace tovarra
