#pragma once

#include <string>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace eng {
class Button;
class GameObject;
class Label;
}  // namespace eng

namespace tovarra {

// A counter of the wallet: the balance, a pop when it changes and a "+N" coin text for each
// coin addition. Its listeners on the wallet end with the counter.
class CoinPanel : public eng::Component {
    TOVARRA_COMPONENT(CoinPanel)
public:
    static constexpr const char* kCoinSprite = "<sprite=0>";

    void Reflect(eng::Archive& archive) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateCoin(const std::string& amount, const std::string& amountGem);
    void CoinEffect();
    void OnAdded(int amount);
    void ShowPlusText(int amount);
    void Show();
    void Hide();
    // The counter's shop button.
    void OpenShop();

    // "+N<sprite=0>" for a gain, "-N<sprite=0>" for a spending, "0<sprite=0>" for nothing.
    static std::string PlusText(int amount);
    bool isListening() const { return updated_.isActive() && added_.isActive(); }

    eng::Handle<eng::Label> coinText;
    eng::Handle<eng::Label> plusText;
    eng::Handle<eng::GameObject> coinTransform;
    // Opens the coin shop when set.
    eng::Handle<eng::Button> shopButton;
    // A persistent counter ignores Show and Hide.
    bool isPersistant = true;
    bool isGem = false;
    eng::Color c = eng::Color::White();

private:
    eng::Subscription updated_;
    eng::Subscription added_;
};

}  // namespace tovarra
