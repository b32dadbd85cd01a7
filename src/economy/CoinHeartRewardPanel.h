#pragma once

#include <functional>
#include <string>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace eng

namespace tovarra {

// A coin or heart reward handed over, with twice the amount more for a rewarded video. The
// reward is stored the moment the panel shows it, and the bonus the moment its video pays:
// closing the game on the panel loses nothing, and nothing is paid twice.
class CoinHeartRewardPanel : public CardPanel, public Singleton<CoinHeartRewardPanel> {
    TOVARRA_COMPONENT(CoinHeartRewardPanel)
public:
    // Receives once whether the bonus was taken; everything is stored already.
    using Callback = std::function<void(bool bonusTaken)>;
    // What the reward is; the values are those of the wallet's currencies.
    enum class Kind { Coin = 0, Heart = 1, Other = 2 };

    // The bonus doubles the reward: the base is paid at once, the bonus adds as much again.
    static constexpr int kBonusFactor = 2;
    static constexpr int kBonusCoinPictures = 10;
    // Game seconds before the close button shows, and after a paid bonus before it closes.
    static constexpr float kCloseShownSeconds = 3.0f;
    static constexpr float kPaidCloseSeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(int amount, Kind kind, Callback callback);
    // The bonus button: a rewarded video; its payment stores the rest of twice the amount.
    void ClaimBonus();
    // The close button and the back key: answers false when no bonus was taken.
    void Close() override;

    bool isClaimed() const { return isClaimed_; }
    int amount() const { return amount_; }
    Kind kind() const { return kind_; }
    bool isCloseShown() const;
    bool isBonusShown() const;

    eng::Handle<eng::Label> rewardText;
    eng::Handle<eng::Label> bonusText;
    eng::Handle<eng::Image> icon;
    std::string coinSprite = "sprites/ui/icon_coin.svg";
    std::string heartSprite = "sprites/ui/icon_heart.svg";
    eng::Handle<eng::GameObject> closeBtn;
    eng::Handle<eng::GameObject> bonusBtn;
    // Where heart pictures fly; the heart counter when left empty.
    eng::Handle<eng::RectTransform> heartTarget;
    std::string rewardSFX = "reward";

private:
    void BindButtons();
    void GrantBase();
    void GrantBonus();
    void AnswerOnce(bool bonusTaken);
    void SetShown(const eng::Handle<eng::GameObject>& object, bool shown);

    Callback callback_;
    int amount_ = 0;
    Kind kind_ = Kind::Other;
    bool isClaimed_ = false;
    bool isAnswered_ = true;
    // Game seconds left until the close button shows, or until a paid panel closes; negative
    // when no timer runs.
    float closeShownIn_ = -1.0f;
    float closeIn_ = -1.0f;
    int showing_ = 0;
};

}  // namespace tovarra
