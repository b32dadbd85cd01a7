/*
 * Plays the gauge from its stored value each time the component is enabled. OnEnable reads the
 * progress, draws a lower starting value and starts DoCount, which raises the drawn value frame by
 * frame. Below `require` it stops there. At `require` it resets the stored progress, opens the
 * offer, waits until it closes and then drains the gauge. Navigation is held and released only
 * through SetBusy.
 */
#include "ui/RewardIcon.h"

#include <algorithm>
#include <string>

#include "core/common/PrefInfo.h"
#include "economy/RewardPanel.h"
#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/ResultPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(RewardIcon);

void RewardIcon::Reflect(eng::Archive& archive) {
    archive.Field("progressImg", progressImg);
    archive.Field("progressText", progressText);
    archive.Field("require", require);
    archive.Field("ps", ps);
}

float RewardIcon::shownFill() const {
    const eng::Image* fill = progressImg.Get();
    return fill != nullptr ? fill->fillAmount : 0.0f;
}

void RewardIcon::OnEnable() {
    require = std::max(1, require);
    progress_ = static_cast<float>(PrefInfo::GetRewardProgress());
    // A stored progress of 4 starts the gauge at 1, while 2 starts it at 0 rather than at -1.
    current_ = std::max(0.0f, progress_ - kShownBehind);
    Show(current_);
    // A stopped routine cannot reach its own release, so the hold is dropped here before DoCount
    // takes a new one.
    StopRoutine(count_);
    SetBusy(false);
    count_ = StartRoutine(DoCount());
}

void RewardIcon::OnDisable() {
    StopRoutine(count_);
    SetBusy(false);
}

void RewardIcon::SetBusy(bool busy) {
    // Ignoring a repeated state keeps holds and releases paired, however often the callers clear
    // it.
    if (busy == isBusy_) {
        return;
    }
    isBusy_ = busy;
    ResultPanel* result = ResultPanel::Instance();
    if (result == nullptr) {
        return;
    }
    if (busy) {
        result->HoldNavigation();
    } else {
        result->ReleaseNavigation();
    }
}

void RewardIcon::Show(float value) {
    // OnEnable keeps `require` at 1 or more, so this never divides by zero. A value of 3 out of 4
    // gives 0.75 and "75%".
    const float fill = std::clamp(value / static_cast<float>(require), 0.0f, 1.0f);
    if (eng::Image* image = progressImg.Get()) {
        image->SetFillAmount(fill);
    }
    if (eng::Label* text = progressText.Get()) {
        text->SetText(std::to_string(static_cast<int>(fill * 100.0f)) + "%");
    }
}

eng::Routine RewardIcon::DoCount() {
    SetBusy(true);
    co_await eng::WaitSeconds{kStartPauseSeconds};
    while (current_ < progress_) {
        current_ += time().deltaTime() * kFillPerSecond;
        // The last step can overshoot, so the drawn value is capped while `current_` is settled
        // after the loop.
        Show(std::min(current_, progress_));
        co_await eng::NextFrame{};
    }
    current_ = progress_;
    Show(progress_);
    if (current_ < static_cast<float>(require)) {
        SetBusy(false);
        co_return;
    }
    if (eng::ParticleSystem* burst = ps.Get()) {
        burst->Play();
    }
    co_await eng::WaitSeconds{kFullPauseSeconds};
    // Stored before the offer shows: a game ended on it never offers the same gift twice.
    PrefInfo::SetRewardProgress(0);
    if (RewardPanel* panel = RewardPanel::Instance()) {
        panel->SetUp(RewardPanel::kNoSkin, true);
        // The instance is looked up on each check, so the wait also ends if the panel goes away.
        co_await eng::WaitUntil{[] {
            const RewardPanel* open = RewardPanel::Instance();
            return open == nullptr || !open->isOpen();
        }};
    }
    // Released before the drain, so the buttons need not wait for the emptying animation.
    SetBusy(false);
    while (current_ >= 0.0f) {
        Show(current_);
        current_ -= time().deltaTime() * kEmptyPerSecond;
        co_await eng::NextFrame{};
    }
    current_ = 0.0f;
    Show(0.0f);
}

}  // namespace tovarra
