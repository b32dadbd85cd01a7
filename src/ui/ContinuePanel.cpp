/*
 * Runs the offer to continue after a hero's death, from opening to a single answer. Awake hooks
 * the panel into ContinueDecision, whose offer call reaches SetUp with the callback to answer.
 * Update then runs the countdown and, after it, the pop-up animation, one stage at a time through
 * isActive_ and popUp_. The buttons end in Answer, which closes the panel and hands the result to
 * the callback. offer_ changes whenever an offer starts or ends, which lets a late video result be
 * recognised and dropped.
 */
#include "ui/ContinuePanel.h"

#include <cmath>
#include <utility>

#include "core/common/CurrentRun.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "hero/ContinueDecision.h"
#include "services/MasterControl.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(ContinuePanel);

void ContinuePanel::Reflect(eng::Archive& archive) {
    CardPanel::Reflect(archive);
    archive.Field("timeImg", timeImg);
    archive.Field("timeText", timeText);
    archive.Field("timeObj", timeObj);
    archive.Field("heartObj", heartObj);
    archive.Field("closeBtn", closeBtn);
    archive.Field("reviveButton", reviveButton);
    archive.Field("timeButton", timeButton);
    archive.Field("giveUpButton", giveUpButton);
    archive.Field("replayButton", replayButton);
    archive.Field("closeSFX", closeSFX);
}

void ContinuePanel::Awake() {
    ClaimInstance(*this);
    BindButtons();
    // Looks the panel up on each call instead of capturing this, so the hook can outlive the
    // panel. False tells the caller that no panel took the offer.
    ContinueDecision::offer() = [](ContinueDecision::Answer answer) {
        ContinuePanel* panel = Instance();
        if (panel == nullptr) {
            return false;
        }
        panel->SetUp(std::move(answer));
        return true;
    };
}

void ContinuePanel::BindButtons() {
    // Every button goes through this one path: the click sound first, then the method. The sound
    // plays even when the method then returns early, as Skip does after the countdown.
    const auto bind = [this](const eng::Handle<eng::Button>& handle,
                             void (ContinuePanel::*press)()) {
        if (eng::Button* button = handle.Get()) {
            button->onClick.Add(*this, [this, press] {
                if (SoundManager* sound = SoundManager::Instance()) {
                    sound->PlaySFX(SFX::clickSFX, SoundManager::kClickVolume);
                }
                (this->*press)();
            });
        }
    };
    bind(reviveButton, &ContinuePanel::Continue);
    bind(timeButton, &ContinuePanel::Skip);
    bind(giveUpButton, &ContinuePanel::ToHome);
    bind(replayButton, &ContinuePanel::Replay);
}

// Resets everything an earlier offer may have left behind: the countdown, the pop-up stage, both
// scales and the close button. The new offer_ number makes a video started for an earlier offer
// worthless here.
void ContinuePanel::SetUp(Callback callback) {
    ++setUpCount;
    ++offer_;
    callback_ = std::move(callback);
    isActive_ = true;
    timer_ = kCountdownSeconds;
    last_ = -1;
    popUp_ = PopUp::None;
    if (eng::Image* fill = timeImg.Get()) {
        fill->SetFillAmount(1.0f);
    }
    ShowWholeSeconds(static_cast<int>(kCountdownSeconds));
    Open();
    SetScale(timeObj, 1.0f);
    SetScale(heartObj, 0.0f);
    SetCloseShown(false);
}

void ContinuePanel::Update() {
    if (!isOpen()) {
        return;
    }
    // The countdown works in seconds, the pop-up in steps per frame. When the countdown ends, the
    // pop-up starts on the next frame.
    if (isActive_) {
        StepCountdown(time().deltaTime());
    } else if (popUp_ != PopUp::None) {
        StepPopUp();
    }
}

void ContinuePanel::StepCountdown(float deltaSeconds) {
    if (timer_ > 0.0f) {
        if (eng::Image* fill = timeImg.Get()) {
            fill->SetFillAmount(timer_ / kCountdownSeconds);
        }
        timer_ -= deltaSeconds;
        // The fraction is cut off, so "3" gives way to "2" on the first step, and "0" stands for
        // the whole last second. The label is rewritten only when this number changes.
        const int whole = static_cast<int>(std::max(0.0f, timer_));
        if (whole != last_) {
            ShowWholeSeconds(whole);
        }
        return;
    }
    // The countdown only changes the display: the offer stands until the player chooses.
    isActive_ = false;
    SetCloseShown(true);
    popUp_ = PopUp::ShrinkTimer;
}

// Each stage closes a share of the remaining distance per frame and hands over at its stop value.
// The timer goes 1, 0.7, 0.49 and drops below 0.02 on the 11th step, where it is set to 0. The
// heart then grows towards 1.1 and hands over at 1.08.
void ContinuePanel::StepPopUp() {
    switch (popUp_) {
        case PopUp::None:
            return;
        case PopUp::ShrinkTimer: {
            const float scale = ScaleOf(timeObj) * (1.0f - kShrinkStep);
            SetScale(timeObj, scale < kShrinkStop ? 0.0f : scale);
            if (scale < kShrinkStop) {
                popUp_ = PopUp::GrowHeart;
            }
            return;
        }
        case PopUp::GrowHeart: {
            const float scale = ScaleOf(heartObj);
            // Aims past the stop value on purpose: a step that closes only a share of the gap
            // never reaches its target, so a stop equal to kGrowTarget could hold the animation in
            // this stage.
            SetScale(heartObj, scale + (kGrowTarget - scale) * kGrowStep);
            if (ScaleOf(heartObj) >= kGrowStop) {
                popUp_ = PopUp::SettleHeart;
            }
            return;
        }
        case PopUp::SettleHeart: {
            const float scale = ScaleOf(heartObj);
            SetScale(heartObj, scale + (1.0f - scale) * kSettleStep);
            if (ScaleOf(heartObj) <= kSettleStop) {
                popUp_ = PopUp::None;
            }
            return;
        }
    }
}

void ContinuePanel::ShowWholeSeconds(int seconds) {
    last_ = seconds;
    if (eng::Label* text = timeText.Get()) {
        text->SetText(std::to_string(seconds));
    }
}

void ContinuePanel::Skip() {
    if (!isOpen() || !isActive_) {
        return;
    }
    // Two quick taps take 3.0 to 1.5 and then 0; a tap with 1.0 left also gives 0. The end of the
    // countdown itself is handled by the next StepCountdown.
    timer_ = std::max(0.0f, timer_ - kSkipSeconds);
}

void ContinuePanel::Continue() {
    if (!isOpen()) {
        return;
    }
    MasterControl* master = MasterControl::Instance();
    if (master == nullptr) {
        eng::Log::Warn("ContinuePanel: no ad service; the offer stays open");
        return;
    }
    // The video ends later, when the panel may be gone or showing another offer. For example, the
    // first offer is number 1; giving up makes it 2 and the next SetUp 3, so a result still
    // carrying 1 is ignored.
    eng::Handle<ContinuePanel> self(this);
    const int offer = offer_;
    master->ShowRewardedAd([self, offer](bool paid) {
        ContinuePanel* panel = self.Get();
        // A video that did not pay changes nothing: the offer and its countdown stand.
        if (!paid || panel == nullptr || panel->offer_ != offer) {
            return;
        }
        panel->Answer(true);
    });
}

void ContinuePanel::ToHome() {
    if (!isOpen()) {
        return;
    }
    Answer(false);
    CurrentRun::LoseMap();
}

void ContinuePanel::Replay() {
    if (!isOpen()) {
        return;
    }
    // Answering first closes the offer, so a Dismiss arriving while the new run is set up finds
    // nothing left to answer.
    Answer(false);
    CurrentRun::Retry();
    if (MasterControl* master = MasterControl::Instance()) {
        master->ShowInterstitialAd();
    }
}

void ContinuePanel::Dismiss() {
    if (isOpen()) {
        eng::Log::Info("ContinuePanel: a new run replaced the offer");
        Answer(false);
    }
}

// The one way an offer ends. Raising offer_ here cuts off a video still playing, and emptying
// callback_ before the call means each callback is answered at most once.
void ContinuePanel::Answer(bool earned) {
    if (!isOpen()) {
        return;
    }
    eng::Log::Info("ContinuePanel.Answer {}", earned);
    ++offer_;
    isActive_ = false;
    popUp_ = PopUp::None;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySFX(std::string_view(closeSFX), kCloseVolume);
    }
    Close();
    // Taken first: the callback may open the panel again. The waiting heroes hold the
    // decision weakly, so an answer for heroes already gone reaches nobody.
    Callback callback = std::exchange(callback_, {});
    if (callback) {
        callback(earned);
    }
}

bool ContinuePanel::isCloseShown() const {
    const eng::GameObject* button = closeBtn.Get();
    return button != nullptr && button->activeSelf();
}

void ContinuePanel::SetCloseShown(bool shown) {
    if (eng::GameObject* button = closeBtn.Get()) {
        button->SetActive(shown);
    }
}

void ContinuePanel::SetScale(const eng::Handle<eng::GameObject>& object, float scale) {
    if (eng::GameObject* shown = object.Get()) {
        shown->SetLocalScale({scale, scale});
    }
}

// Reading x alone is enough, because SetScale writes the same value to both axes. A missing object
// reads as 0.
float ContinuePanel::ScaleOf(const eng::Handle<eng::GameObject>& object) {
    const eng::GameObject* shown = object.Get();
    return shown != nullptr ? shown->localScale().x : 0.0f;
}

}  // namespace tovarra
