/*
 * Takes one crate from closed to opened. SetUp gives it a prize and the closed look; a press runs
 * SelectBox, which asks RandomCratePanel for a key and, once granted, changes the look, pays the
 * prize and starts the pop. isOpened_ separates the two halves: while it is set, presses and
 * SetState do nothing, until the next SetUp clears it.
 */
#include "economy/RandomCrateButton.h"

#include "economy/CoinManager.h"
#include "economy/RandomCratePanel.h"
#include "economy/RewardEffect.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RandomCrateButton);

namespace {

void ShowObject(const eng::Handle<eng::GameObject>& object, bool shown) {
    if (eng::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void ScaleObject(const eng::Handle<eng::GameObject>& object, float scale) {
    if (eng::GameObject* target = object.Get()) {
        target->SetLocalScale({scale, scale});
    }
}

}  // namespace

void RandomCrateButton::Reflect(eng::Archive& archive) {
    archive.Field("button", button);
    archive.Field("iconImg", iconImg);
    archive.Field("chestImg", chestImg);
    archive.Field("descriptionText", descriptionText);
    archive.Field("lockObj", lockObj);
    archive.Field("openObj", openObj);
    archive.Field("iconTransform", iconTransform);
    archive.Field("closedSprite", closedSprite);
    archive.Field("openSprite", openSprite);
}

void RandomCrateButton::Awake() {
    if (eng::Button* press = button.Get()) {
        press->onClick.Add(*this, [this] { SelectBox(); });
    }
}

void RandomCrateButton::SetUp(const PrizeInfo& prize) {
    // A pop left running from the last deal would keep scaling the chest and the icon over the
    // closed look set below.
    StopRoutine(pop_);
    info_ = prize;
    isOpened_ = false;
    ShowObject(lockObj, false);
    ShowObject(openObj, true);
    ScaleObject(openObj, kClosedScale);
    if (eng::Image* chest = chestImg.Get()) {
        chest->SetSprite(closedSprite);
    }
    ShowObject(iconTransform, false);
    ScaleObject(iconTransform, 0.0f);
}

void RandomCrateButton::SetState(bool active) {
    // The panel calls this on opened crates too; going on would put a lock over a prize already
    // shown.
    if (isOpened_) {
        return;
    }
    ShowObject(lockObj, !active);
    ShowObject(openObj, active);
}

bool RandomCrateButton::isLocked() const {
    const eng::GameObject* lock = lockObj.Get();
    return !isOpened_ && lock != nullptr && lock->activeSelf();
}

void RandomCrateButton::SelectBox() {
    RandomCratePanel* panel = RandomCratePanel::Instance();
    // The order matters: OnSelect spends a key when it agrees, so a crate already open must be
    // turned away before asking.
    if (isOpened_ || panel == nullptr || !panel->OnSelect(*this)) {
        return;
    }
    isOpened_ = true;
    ShowObject(lockObj, false);
    ShowObject(openObj, true);
    if (eng::Image* chest = chestImg.Get()) {
        chest->SetSprite(openSprite);
    }
    if (eng::Image* icon = iconImg.Get(); icon != nullptr && !info_.icon.empty()) {
        icon->SetSprite(info_.icon);
    }
    if (eng::Label* text = descriptionText.Get()) {
        text->SetText(std::to_string(info_.id));
    }
    ShowObject(iconTransform, true);
    ScaleObject(iconTransform, 0.0f);
    // The coins are added before the animation starts, so a pop that is cut short loses nothing.
    PayOut();
    StopRoutine(pop_);
    pop_ = StartRoutine(DoPop());
}

void RandomCrateButton::PayOut() {
    if (!info_.PaysCoins()) {
        return;
    }
    CoinManager::AddCoin(info_.id);
    auto* from = gameObject().GetComponent<eng::RectTransform>();
    // The flight is for show and may be dropped while another run is emitting. RewardEffect caps
    // the 15 pictures asked for at 10.
    if (RewardEffect* flight = RewardEffect::Instance(); flight != nullptr && from != nullptr) {
        flight->SetUp(kCoinPictures, *from, true, RewardEffect::kCoinCounter, kCoinDelaySeconds,
                      RewardEffect::kCoinSprite);
    }
}

eng::Routine RandomCrateButton::DoPop() {
    co_await eng::WaitRealSeconds{kPopWaitSeconds};
    const eng::GameObject* chest = openObj.Get();
    float scale = chest != nullptr ? chest->localScale().x : 0.0f;
    // Each frame keeps 65% of the size, 0.465, 0.302, 0.196 and so on, which nears zero without
    // reaching it; the snap limit ends the loop. The speed follows the frame rate.
    while (scale > kPopSnap) {
        scale = eng::Lerp(scale, 0.0f, kPopShare);
        ScaleObject(openObj, scale);
        co_await eng::NextFrame{};
    }
    ScaleObject(openObj, 0.0f);
    scale = 0.0f;
    // The icon closes 35% of the gap to full size per frame: 0.35, 0.58, 0.73. The line after the
    // loop sets exactly 1.
    while (scale < 1.0f - kPopSnap) {
        scale = eng::Lerp(scale, 1.0f, kPopShare);
        ScaleObject(iconTransform, scale);
        co_await eng::NextFrame{};
    }
    ScaleObject(iconTransform, 1.0f);
}

}  // namespace tovarra
