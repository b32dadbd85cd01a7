/*
 * Shows a coin or gem balance and animates it as the wallet changes. Start subscribes to both
 * CoinManager signals and fills in the current balance. A coin addition raises onAdded first,
 * which starts the plus text, and then onUpdate, which sets the number and starts the pop. That
 * order matters, because starting the plus text stops the routines already running here.
 */
#include "economy/CoinPanel.h"

#include "economy/CoinManager.h"
#include "economy/CoinShopPanel.h"
#include "economy/CounterAnimation.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(CoinPanel);

void CoinPanel::Reflect(eng::Archive& archive) {
    archive.Field("coinText", coinText);
    archive.Field("plusText", plusText);
    archive.Field("coinTransform", coinTransform);
    archive.Field("shopButton", shopButton);
    archive.Field("isPersistant", isPersistant);
    archive.Field("isGem", isGem);
}

void CoinPanel::Start() {
    updated_ = eng::Subscription(
        CoinManager::onUpdate(),
        [this](const std::string& coin, const std::string& gem) { UpdateCoin(coin, gem); });
    added_ = eng::Subscription(CoinManager::onAdded(), [this](int coins, int gems) {
        // Gem gains carry no coin text of their own.
        if (gems == 0) {
            OnAdded(coins);
        }
    });
    // The signals report only later changes, so the opening balance is read directly.
    UpdateCoin(std::to_string(CoinManager::GetCoin()), std::to_string(CoinManager::GetGem()));
    if (eng::Button* button = shopButton.Get()) {
        button->onClick.Add(*this, [this] { OpenShop(); });
    }
}

void CoinPanel::OnEnable() {
    // A counter switched off in the middle of its plus text could otherwise come back with the old
    // amount showing.
    if (eng::Label* label = plusText.Get()) {
        label->SetText({});
    }
}

void CoinPanel::OnDestroy() {
    // The wallet's signals are static and can outlive this counter, whose pointer both callbacks
    // hold.
    updated_.Reset();
    added_.Reset();
}

void CoinPanel::UpdateCoin(const std::string& amount, const std::string& amountGem) {
    if (eng::Label* label = coinText.Get()) {
        label->SetText(isGem ? amountGem : amount);
    }
    CoinEffect();
}

void CoinPanel::CoinEffect() {
    // The number is set even on a hidden counter; only the pop needs an active object.
    if (gameObject().activeInHierarchy() && coinTransform) {
        StartRoutine(CounterAnimation::Pop(coinTransform));
    }
}

void CoinPanel::OnAdded(int amount) {
    if (gameObject().activeSelf()) {
        ShowPlusText(amount);
    }
}

std::string CoinPanel::PlusText(int amount) {
    return (amount > 0 ? "+" : "") + std::to_string(amount) + kCoinSprite;
}

void CoinPanel::ShowPlusText(int amount) {
    eng::Label* label = plusText.Get();
    if (!gameObject().activeInHierarchy() || label == nullptr) {
        return;
    }
    label->SetText(PlusText(amount));
    // Additions in quick succession restart the text instead of leaving two routines to write the
    // same label and colour.
    StopAllRoutines();
    // The routine keeps a reference to c, so c has to be a member that outlives this call.
    StartRoutine(CounterAnimation::PlusText(plusText, CounterAnimation::kCoinWobbleRadians, c));
}

void CoinPanel::Show() {
    if (!isPersistant) {
        gameObject().SetActive(true);
    }
}

void CoinPanel::Hide() {
    if (!isPersistant) {
        gameObject().SetActive(false);
    }
}

void CoinPanel::OpenShop() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayClickSFX();
    }
    if (CoinShopPanel* shop = CoinShopPanel::Instance()) {
        shop->SetUp();
    }
}

}  // namespace tovarra
