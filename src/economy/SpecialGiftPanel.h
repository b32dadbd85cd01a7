#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/Singleton.h"
#include "engine/Archive.h"
#include "engine/Handle.h"
#include "level/GiftType.h"
#include "ui/panels/CardPanel.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace tovarra {

class SpecialGiftView;

// One gift for a rewarded video, opened by a gift box in a level or now and then on returning
// home. The game stands still while it is open. The home pop-up keeps a pause between two
// showings on the wall clock; a gift that was never shown is never too recent.
class SpecialGiftPanel : public CardPanel, public Singleton<SpecialGiftPanel> {
    TOVARRA_COMPONENT(SpecialGiftPanel)
public:
    static constexpr int kGiftTypes = 4;
    static constexpr int kGiftTypesWithoutTrialGift = 3;
    // Real seconds before the close button shows.
    static constexpr float kCloseShownSeconds = 2.0f;

    void Reflect(eng::Archive& archive) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ReleaseInstance(*this); }

    // The home pop-up: at most once per "TimeBetweenPopup" seconds on the wall clock.
    void SetUp();
    // Shows `type` at once, whatever the pop-up's pause.
    void SetUp(GiftType type);
    void SetGiftBox(eng::GameObject* box);
    void HideGiftBox();
    void ActiveClose();
    // A paid gift closes once the video's screen has gone, which hands the game its time
    // scale back first; closing earlier would leave the game standing still.
    void CloseAfterAd();
    void Close() override;

    bool isInLevel() const { return static_cast<bool>(giftBox); }
    // The analytics prefix of the home pop-up: the first return home of the run or a later one.
    std::string HomePrefix() const;
    SpecialGiftView* shownView() const;
    bool isCloseShown() const;

    std::vector<eng::Handle<SpecialGiftView>> objs;
    eng::Handle<eng::GameObject> giftBox;
    eng::Handle<eng::GameObject> closeBtn;
    int last = -1;
    // Set by the game flow before the home pop-up: how many times the run has come home.
    int backHomeCount = 0;

private:
    void BindButtons();
    GiftType DrawHomeGift();

    // Wall-clock seconds of the last showing; empty while none was shown.
    std::optional<std::int64_t> lastShown_;
    float timeScaleBefore_ = 1.0f;
    bool isHomePopUp_ = false;
    eng::RoutineHandle closeShown_;
    eng::RoutineHandle closeAfterAd_;
};

}  // namespace tovarra
