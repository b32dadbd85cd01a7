/*
 * Draws one day's reward tile and passes its claim and doubling presses on to DailyRewardPanel.
 * SetUp chooses the look and which buttons work. OnClaim sets isClaimed before calling the panel,
 * and the next SetUp for a reward other than a skin uses up that flag to offer the doubling
 * button. Update pulses the tile while isPopUp is set and the doubling picture while didReceived
 * is set.
 */
#include "economy/DailyRewardButton.h"

#include <fmt/format.h>

#include <cmath>

#include "economy/DailyRewardPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(DailyRewardButton);

void DailyRewardButton::Reflect(eng::Archive& archive) {
    archive.Field("amount", data.amount);
    archive.Field("currency", data.currency);
    archive.Field("icon", data.icon);
    archive.Field("iconImg", iconImg);
    archive.Field("panelImg", panelImg);
    archive.Field("lockSprite", lockSprite);
    archive.Field("unlockSprite", unlockSprite);
    archive.Field("currentSprite", currentSprite);
    archive.Field("x2Sprite", x2Sprite);
    archive.Field("rewardText", rewardText);
    archive.Field("dayText", dayText);
    archive.Field("claimBtn", claimBtn);
    archive.Field("claimButton", claimButton);
    archive.Field("x2Button", x2Button);
    archive.Field("receiveMarkObj", receiveMarkObj);
    archive.Field("x2Transform", x2Transform);
}

void DailyRewardButton::Awake() {
    BindButtons();
}

void DailyRewardButton::BindButtons() {
    // Copied into both handlers, which outlive this function.
    const auto click = [] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
        }
    };
    if (eng::Button* claim = claimBtn.Get()) {
        claim->onClick.Add(*this, [this, click] {
            click();
            OnClaim();
        });
    }
    eng::GameObject* doubling = x2Button.Get();
    if (eng::Button* button = doubling ? doubling->GetComponent<eng::Button>() : nullptr) {
        button->onClick.Add(*this, [this, click] {
            click();
            OnDoubleReward();
        });
    }
}

void DailyRewardButton::SetUp(const RewardData& reward, bool canReceive, bool wasReceived,
                              bool isToday, int day) {
    data = reward;
    eng::Localization& texts = eng::Localization::Shared();
    // A reward without an icon keeps the picture already on the tile.
    if (!data.icon.empty()) {
        if (eng::Image* icon = iconImg.Get()) {
            icon->SetSprite(data.icon);
        }
    }
    if (eng::Label* text = rewardText.Get()) {
        // A skin shows a fixed text, and its amount is not displayed.
        text->SetText(data.currency == Currency::Skin
                          ? texts.Get("/Common/FreeHeroText", "Free Hero")
                          : fmt::format("+{}", data.amount));
    }
    if (eng::Label* text = dayText.Get()) {
        text->SetText(fmt::format("{} {}", texts.Get("/Common/DayText", "Day"), day));
    }
    SetShown(receiveMarkObj, false);
    // Clears the flags and scales left by the previous setup; the code below switches on again
    // only what this one needs.
    StopPulse();
    // This look wins over the claimed one when wasReceived is set too. Without isToday, canReceive
    // does not give the look, but it still enables the claim button below.
    if (canReceive && isToday) {
        ShowLook(Look::Today);
        isPopUp = true;
    } else if (wasReceived) {
        ShowLook(Look::Claimed);
        SetShown(receiveMarkObj, true);
    } else {
        ShowLook(Look::Coming);
    }
    SetShown(claimButton, canReceive);
    if (eng::Button* claim = claimBtn.Get()) {
        claim->interactable = canReceive;
    }
    // For a skin this block is skipped, which leaves x2Button and isClaimed as they were.
    if (x2Button && data.currency != Currency::Skin) {
        SetShown(x2Button, false);
        // The flag is used up here: the first SetUp after a claim shows the doubling button, and
        // the one after that hides it again.
        if (isClaimed) {
            isClaimed = false;
            SetShown(x2Button, true);
            didReceived = true;
            // Replaces the sprite that ShowLook has just set, while look_ keeps its value.
            if (eng::Image* panel = panelImg.Get()) {
                panel->SetSprite(x2Sprite);
            }
        }
    }
}

void DailyRewardButton::ShowLook(Look look) {
    look_ = look;
    eng::Image* panel = panelImg.Get();
    if (panel == nullptr) {
        return;
    }
    switch (look) {
        case Look::Today:
            panel->SetSprite(currentSprite);
            break;
        case Look::Claimed:
            panel->SetSprite(lockSprite);
            break;
        case Look::Coming:
        case Look::Unset:
            panel->SetSprite(unlockSprite);
            break;
    }
}

// Clearing the flags alone would leave a tile at whatever size its last frame gave it, so the
// scales return to 1 as well. With the angle back at 0, the next pulse also starts from 1.
void DailyRewardButton::StopPulse() {
    isPopUp = false;
    didReceived = false;
    a = 0.0f;
    gameObject().SetLocalScale({1.0f, 1.0f});
    if (eng::GameObject* doubling = x2Transform.Get()) {
        doubling->SetLocalScale({1.0f, 1.0f});
    }
}

void DailyRewardButton::Update() {
    if (!isPopUp && !didReceived) {
        return;
    }
    // One angle drives both pulses, so the tile and the doubling picture swell in step when both
    // are active.
    const float swell = 1.0f + std::sin(a) * kPulseDepth;
    if (isPopUp) {
        gameObject().SetLocalScale({swell, swell});
    }
    if (eng::GameObject* doubling = x2Transform.Get(); didReceived && doubling != nullptr) {
        doubling->SetLocalScale({swell, swell});
    }
    // Advances per frame, so the speed of the pulse follows the frame rate and not the clock.
    a += kPulseStepRadians;
}

void DailyRewardButton::OnClaim() {
    // SetUp stores canReceive in the button's interactable flag, so a direct call is held to the
    // same rule as a press.
    if (!CanClaim()) {
        return;
    }
    isClaimed = true;
    if (DailyRewardPanel* panel = DailyRewardPanel::Instance()) {
        panel->OnClaim(*this);
    }
}

void DailyRewardButton::OnDoubleReward() {
    // The visible button is the permission to double. It is hidden below, so a repeated call does
    // nothing until SetUp shows it again.
    if (!IsDoubleShown()) {
        return;
    }
    if (DailyRewardPanel* panel = DailyRewardPanel::Instance()) {
        panel->X2Reward();
    }
    SetShown(x2Button, false);
    didReceived = false;
    // Update stops writing this scale once didReceived is false, so it is put back by hand.
    if (eng::GameObject* doubling = x2Transform.Get()) {
        doubling->SetLocalScale({1.0f, 1.0f});
    }
}

bool DailyRewardButton::CanClaim() const {
    const eng::Button* claim = claimBtn.Get();
    // A tile without a claim button cannot be claimed at all.
    return claim != nullptr && claim->interactable;
}

bool DailyRewardButton::IsDoubleShown() const {
    const eng::GameObject* doubling = x2Button.Get();
    return doubling != nullptr && doubling->activeSelf();
}

void DailyRewardButton::SetShown(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

}  // namespace tovarra
