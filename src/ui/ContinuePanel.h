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
}  // namespace eng

namespace tovarra {

// The offer a hero dying without hearts opens: three hearts for a rewarded video. A three-second
// countdown runs first; once it is over the way out shows (give up, or play the level again).
// It never takes the back key: the player must choose.
class ContinuePanel : public CardPanel, public Singleton<ContinuePanel> {
    TOVARRA_COMPONENT(ContinuePanel)
public:
    // Receives true once when a continue was earned, false when the player gave up.
    using Callback = std::function<void(bool)>;
    enum class PopUp { None, ShrinkTimer, GrowHeart, SettleHeart };

    static constexpr float kCountdownSeconds = 3.0f;
    // A tap on the countdown takes this much off it.
    static constexpr float kSkipSeconds = 1.5f;
    // The revive pop-up: the countdown shrinks, the heart overshoots and settles, each closing
    // this share of the way per frame until within its stop.
    static constexpr float kShrinkStep = 0.3f;
    static constexpr float kShrinkStop = 0.02f;
    static constexpr float kGrowTarget = 1.1f;
    static constexpr float kGrowStep = 0.25f;
    static constexpr float kGrowStop = 1.08f;
    static constexpr float kSettleStep = 0.3f;
    static constexpr float kSettleStop = 1.02f;
    static constexpr float kCloseVolume = 0.5f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    void SetUp(Callback callback);
    // The revive button: a rewarded video; only a paid one closes the panel with a continue.
    void Continue();
    // A tap on the countdown hurries it on.
    void Skip();
    // The give-up button: the panel closes and the level is lost.
    void ToHome();
    // Plays the level again from its start.
    void Replay();
    // Closes the panel and tells the waiting caller; nothing when no offer is open.
    void Answer(bool earned);
    // A new run was set up under the open offer: the heroes it was for are gone.
    void Dismiss();
    // Left open (no waiting), the back key does nothing here.
    void OnBack() override {}

    bool isActive() const { return isActive_; }
    float timer() const { return timer_; }
    PopUp popUp() const { return popUp_; }
    bool isCloseShown() const;

    int setUpCount = 0;

    eng::Handle<eng::Image> timeImg;
    eng::Handle<eng::Label> timeText;
    eng::Handle<eng::GameObject> timeObj;
    eng::Handle<eng::GameObject> heartObj;
    eng::Handle<eng::GameObject> closeBtn;
    eng::Handle<eng::Button> reviveButton;
    eng::Handle<eng::Button> timeButton;
    eng::Handle<eng::Button> giveUpButton;
    eng::Handle<eng::Button> replayButton;
    std::string closeSFX = "popup_close";

protected:
    bool usesBackStack() const override { return false; }

private:
    void BindButtons();
    void StepCountdown(float deltaSeconds);
    void StepPopUp();
    void ShowWholeSeconds(int seconds);
    void SetCloseShown(bool shown);
    static void SetScale(const eng::Handle<eng::GameObject>& object, float scale);
    static float ScaleOf(const eng::Handle<eng::GameObject>& object);

    Callback callback_;
    bool isActive_ = false;
    float timer_ = kCountdownSeconds;
    int last_ = -1;
    PopUp popUp_ = PopUp::None;
    // Which offer a paid video belongs to: one paying after its offer ended revives nobody.
    int offer_ = 0;
};

}  // namespace tovarra
