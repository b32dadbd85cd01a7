/*
 * Collects a star rating and stores that the player has rated. SetUp resets the card and opens it,
 * each star button calls SetStar, and RateNow reads the currentStar that SetStar left behind.
 * Later closes the card without storing anything, so the kRate flag stays as it was.
 */
#include "ui/RatePanel.h"

#include <fmt/format.h>

#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/AnalyticsManager.h"
#include "services/StoreLink.h"
#include "ui/PanelClick.h"

namespace tovarra {
namespace {

constexpr int kStoreStars = 5;

void ShowObject(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* found = object.Get()) {
        found->SetActive(shown);
    }
}

}  // namespace

TOVARRA_REGISTER_COMPONENT(RatePanel);

void RatePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("ratePanel", ratePanel);
    // The archive names count from 1 and the arrays from 0: star1 and starBtn1 fill index 0.
    for (int i = 0; i < kStars; ++i) {
        archive.Field(fmt::format("star{}", i + 1), starImgs[static_cast<std::size_t>(i)]);
        archive.Field(fmt::format("starBtn{}", i + 1), starBtns[static_cast<std::size_t>(i)]);
    }
    archive.Field("starActiveSprite", starActiveSprite);
    archive.Field("starDeactiveSprite", starDeactiveSprite);
    archive.Field("starDeactivesSprite2", starDeactivesSprite2);
    archive.Field("rateSprite", rateSprite);
    archive.Field("rateDeactiveSprite", rateDeactiveSprite);
    archive.Field("rateColor", rateColor);
    archive.Field("rateDeactiveColor", rateDeactiveColor);
    archive.Field("rateText", rateText);
    archive.Field("rateBtnImg", rateBtnImg);
    archive.Field("rateBtn", rateBtn);
    archive.Field("laterBtn", laterBtn);
    archive.Field("hand1", hand1);
    archive.Field("hand2", hand2);
}

void RatePanel::Awake() {
    ClaimInstance(*this);
    for (int i = 0; i < kStars; ++i) {
        // The index is captured by value, so each button keeps its own: the third one calls
        // SetStar(2).
        PanelClick::Bind(*this, starBtns[static_cast<std::size_t>(i)], [this, i] { SetStar(i); });
    }
    PanelClick::Bind(*this, rateBtn, [this] { RateNow(); });
    PanelClick::Bind(*this, laterBtn, [this] { Later(); });
}

void RatePanel::SetUp() {
    // SetStar(kNoStar) puts out the stars and disables the rate button, but leaves the hands, the
    // label colour and the button picture alone. The lines below reset those, since an earlier
    // showing may have left them in the awake state.
    SetStar(kNoStar);
    ShowObject(ratePanel, true);
    ShowObject(hand1, true);
    ShowObject(hand2, false);
    if (eng::Label* text = rateText.Get()) {
        text->color = rateDeactiveColor;
    }
    if (eng::Image* image = rateBtnImg.Get()) {
        image->SetSprite(rateDeactiveSprite);
    }
    Open();
    AnalyticsManager::LogEvent(kShowEvent);
}

void RatePanel::SetStar(int index) {
    eng::Button* rate = rateBtn.Get();
    if (index == kNoStar) {
        if (rate != nullptr) {
            rate->interactable = false;
        }
    } else {
        ShowObject(hand1, false);
        ShowObject(hand2, true);
        if (rate != nullptr) {
            rate->interactable = true;
        }
        if (eng::Label* text = rateText.Get()) {
            text->color = rateColor;
        }
        if (eng::Image* image = rateBtnImg.Get()) {
            image->SetSprite(rateSprite);
        }
    }
    // Turns the index into a count: kNoStar (-1) gives 0, and index 4 gives 5, the count that
    // opens the store.
    currentStar = index + 1;
    for (int i = 0; i < kStars; ++i) {
        eng::Image* star = starImgs[static_cast<std::size_t>(i)].Get();
        if (star == nullptr) {
            continue;
        }
        // With index 2 the first three stars are lit, the fourth gets the plain unlit picture and
        // the fifth its own.
        star->SetSprite(i <= index        ? starActiveSprite
                        : i == kStars - 1 ? starDeactivesSprite2
                                          : starDeactiveSprite);
    }
}

void RatePanel::RateNow() {
    if (!isOpen()) {
        return;
    }
    // Only a player who loves the game is sent to write so in the store.
    if (currentStar == kStoreStars) {
        StoreLink::OpenOwnPage();
    }
    Close();
    // Set for any rating, not just for five stars.
    PrefInfo::SetFlag(pref_keys::kRate, true);
    AnalyticsManager::LogEvent(fmt::format("Rate_{}Star", currentStar));
}

void RatePanel::Later() {
    eng::Log::Info("RatePanel.Later");
    Close();
}

}  // namespace tovarra
