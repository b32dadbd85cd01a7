/*
 * Runs the pet shop: a grid of slots, a preview of the slot pointed at and the action that fits
 * it. PostInit finds the parts by path and must run before SetUp, which fills the slots from the
 * pet list and points at the equipped pet. OnSelected moves the pointer and wears an owned pet,
 * while OnWatchAd counts videos towards a locked one. All of them end in SetButton, which redraws
 * the preview and actions from currentSelected_.
 */
#include "ui/PetPanel.h"

#include <fmt/format.h>

#include "core/common/Loc.h"
#include "economy/ItemList.h"
#include "economy/Wardrobe.h"
#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/MasterControl.h"
#include "ui/Home.h"
#include "ui/PetShopButton.h"

namespace tovarra {
namespace {

constexpr const char* kCard = "View/Card/";
// The one pet that a level, not a video, brings.
constexpr int kPlayedPet = 0;

// A missing object or component gives an empty handle, so the panel still works when its layout
// lacks a part.
template <typename T>
eng::Handle<T> PetPart(eng::GameObject& root, const std::string& path) {
    eng::GameObject* found = root.Find(path);
    T* part = found != nullptr ? found->template GetComponent<T>() : nullptr;
    return part != nullptr ? eng::Handle<T>(part) : eng::Handle<T>{};
}

void ShowPetAction(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

void SetPetLabel(const eng::Handle<eng::Label>& label, std::string text) {
    if (eng::Label* found = label.Get()) {
        found->SetText(std::move(text));
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(PetPanel);

void PetPanel::PostInit() {
    ClaimInstance(*this);
    eng::GameObject& root = gameObject();
    const std::string card = kCard;
    if (eng::GameObject* holder = root.Find(card + "Grid")) {
        for (const auto& slot : holder->children()) {
            if (PetShopButton* button = slot->GetComponent<PetShopButton>()) {
                // The order of the children matters, because SetUp uses a slot's position here to
                // look up its pet.
                buttons_.emplace_back(button);
            }
        }
    }
    if (eng::GameObject* view = root.FindChild("View")) {
        view_ = eng::Handle<eng::GameObject>(view);
        // Only the view is hidden, not the object this component sits on, so SetUp can simply
        // switch the view on again.
        view->SetActive(false);
    }
    const auto object = [&](const char* name) {
        eng::GameObject* found = root.Find(card + "Actions/" + name);
        return found != nullptr ? eng::Handle<eng::GameObject>(found)
                                : eng::Handle<eng::GameObject>{};
    };
    selectedBtn_ = object("Selected");
    adBtn_ = object("Ad");
    playBtn_ = object("Play");
    preview_ = PetPart<eng::Image>(root, card + "Preview");
    nameText_ = PetPart<eng::Label>(root, card + "Name");
    statText_ = PetPart<eng::Label>(root, card + "Stat");
    adText_ = PetPart<eng::Label>(root, card + "Actions/Ad/Caption");
    // Each path is tied to a member function, and a path without a button is skipped.
    const auto bind = [&](const std::string& path, void (PetPanel::*handler)()) {
        if (eng::Button* button = PetPart<eng::Button>(root, path).Get()) {
            button->onClick.Add(*this, [this, handler] { (this->*handler)(); });
        }
    };
    bind(card + "Actions/Ad", &PetPanel::OnWatchAd);
    bind(card + "Actions/Play", &PetPanel::PlayNow);
    bind(card + "Close", &PetPanel::Close);
}

void PetPanel::SetUp() {
    eng::Log::Info("PetPanel.SetUp");
    const ItemList& pets = ItemList::Pets();
    const int current = Wardrobe::EquippedPet();
    // The old choice is dropped so that each opening starts from the equipped pet.
    currentSelected_ = {};
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        PetShopButton* slot = buttons_[i].Get();
        if (slot == nullptr) {
            continue;
        }
        const Item* pet = pets.Get(static_cast<int>(i), Wardrobe::kPetType);
        // With more slots than pets, the spare slots are hidden and given no item.
        slot->gameObject().SetActive(pet != nullptr);
        if (pet == nullptr) {
            continue;
        }
        slot->SetUp(*pet, pet->id == current, Wardrobe::IsPetUnlocked(pet->id));
        if (pet->id == current) {
            currentSelected_ = eng::Handle<PetShopButton>(slot);
        }
    }
    // When no slot holds the equipped pet, the first one is pointed at, provided it is visible and
    // therefore has a pet.
    if (currentSelected_.Get() == nullptr && !buttons_.empty() &&
        buttons_.front().Get() != nullptr && buttons_.front()->gameObject().activeSelf()) {
        currentSelected_ = buttons_.front();
    }
    if (PetShopButton* pointed = currentSelected_.Get()) {
        pointed->SetSelected(true);
    }
    SetButton();
    if (eng::GameObject* view = view_.Get()) {
        view->SetActive(true);
    }
    Open();
}

void PetPanel::OnSelected(PetShopButton& slot) {
    eng::Log::Info("ONSELECTED: {}", slot.gameObject().name);
    // The mark is taken off before the pointer moves. Tapping the same slot again still leaves it
    // marked, because SetSelected(true) comes at the end.
    if (PetShopButton* previous = currentSelected_.Get()) {
        previous->SetSelected(false);
    }
    currentSelected_ = eng::Handle<PetShopButton>(&slot);
    // An owned pet is chosen by its slot, as an owned skin is worn by its own.
    if (slot.isUnlocked() && slot.item().id != Wardrobe::EquippedPet()) {
        Wardrobe::WearPet(slot.item().id);
        slot.SetUp(slot.item(), true, true);
        // The other slots are redrawn as not equipped, each keeping its own unlocked state, so one
        // slot alone appears equipped. Hidden slots are left out because SetUp gave them no pet.
        for (const eng::Handle<PetShopButton>& other : buttons_) {
            if (PetShopButton* shown = other.Get();
                shown != nullptr && shown != &slot && shown->gameObject().activeSelf()) {
                shown->SetUp(shown->item(), false, shown->isUnlocked());
            }
        }
    }
    slot.SetSelected(true);
    SetButton();
}

void PetPanel::SetButton() {
    // All three actions go off first, so at most one is shown afterwards. A pet that is owned but
    // not equipped gets none, since tapping its slot is what equips it.
    ShowPetAction(selectedBtn_, false);
    ShowPetAction(adBtn_, false);
    ShowPetAction(playBtn_, false);
    PetShopButton* slot = currentSelected_.Get();
    if (slot == nullptr) {
        return;
    }
    const Item& pet = slot->item();
    if (pet.id == Wardrobe::EquippedPet()) {
        ShowPetAction(selectedBtn_, true);
    } else if (!slot->isUnlocked()) {
        // The pet with id 0 offers Play, and other locked pets offer the video.
        ShowPetAction(pet.id != kPlayedPet ? adBtn_ : playBtn_, true);
    }
    if (eng::Image* preview = preview_.Get()) {
        preview->SetSprite(pet.icon);
    }
    const eng::Localization& texts = eng::Localization::Shared();
    // The item's own text serves as both key and fallback, so a name with no translation appears
    // as it is written.
    SetPetLabel(nameText_, texts.Get(pet.name, pet.name));
    SetPetLabel(statText_, texts.Get(pet.stat, pet.stat));
    // The price is a number of videos: 2 watched at a price of 5 begins the caption with "2/5".
    SetPetLabel(adText_, fmt::format("{}/{} {}", Wardrobe::AdsWatched(pet, Wardrobe::kPetType),
                                     pet.price, texts.Get(Loc::ID::Shop::AdsText, "ADS")));
}

void PetPanel::OnWatchAd() {
    MasterControl* master = MasterControl::Instance();
    PetShopButton* slot = currentSelected_.Get();
    if (master == nullptr || slot == nullptr) {
        return;
    }
    // The slot is remembered when the video is requested, so the reward goes to that pet even if
    // another slot has been selected by the time it ends.
    const eng::Handle<PetShopButton> asked(slot);
    master->ShowRewardedAd([this, asked](bool paid) {
        PetShopButton* pointed = asked.Get();
        // An unpaid video counts for nothing, nor does one whose slot no longer exists.
        if (!paid || pointed == nullptr) {
            return;
        }
        const int watched = Wardrobe::CountAd(pointed->item(), Wardrobe::kPetType);
        // At a price of 3, the third video unlocks the pet. The whole grid is then set up again,
        // which refreshes the locks and points back at the equipped pet. Below the price only the
        // caption needs redrawing, which SetButton does.
        if (watched >= pointed->item().price) {
            Wardrobe::UnlockPet(pointed->item().id);
            SetUp();
            return;
        }
        SetButton();
    });
}

void PetPanel::PlayNow() {
    // The panel is closed before play starts, and it closes even when there is no Home to start
    // it.
    Close();
    if (Home* home = Home::Instance()) {
        home->PlayNow();
    }
}

void PetPanel::Close() {
    Panel::Close();
    if (eng::GameObject* view = view_.Get()) {
        view->SetActive(false);
    }
}

}  // namespace tovarra
