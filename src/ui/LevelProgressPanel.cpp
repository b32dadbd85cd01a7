/*
 * Animates a progress bar and its row of icons up to a level's place within its group. SetUp
 * replaces any running animation with DoSetUp, which clears the bar, waits, fills it while
 * blinking and ends in ShowSettled. An inactive object goes straight to that settled state.
 */
#include "ui/LevelProgressPanel.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "ui/ProgressIcon.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(LevelProgressPanel);

void LevelProgressPanel::Reflect(eng::Archive& archive) {
    archive.Field("progressBar", progressBar);
    archive.Field("icons", icons);
}

float LevelProgressPanel::TargetFill(int level) {
    // The second modulo keeps the place in 0 to 7 even for a level below 1. Level 11 gives 10 % 8
    // = 2, so the bar ends at 2 / 7, about 0.29.
    const int place = ((level - 1) % kGroupSize + kGroupSize) % kGroupSize;
    return static_cast<float>(place) / static_cast<float>(kGroupSize - 1);
}

int LevelProgressPanel::CurrentIcon(int level) {
    return ((level - 1) % kGroupSize + kGroupSize) % kGroupSize;
}

float LevelProgressPanel::fill() const {
    const eng::Image* bar = progressBar.Get();
    return bar != nullptr ? bar->fillAmount : 0.0f;
}

void LevelProgressPanel::SetUp(int level) {
    StopRoutine(setUp_);
    // A stopped routine never reaches its own reset of this flag.
    isFilling_ = false;
    if (!gameObject().activeInHierarchy()) {
        ShowSettled(level);
        return;
    }
    setUp_ = StartRoutine(DoSetUp(level));
}

eng::Routine LevelProgressPanel::DoSetUp(int level) {
    const float target = TargetFill(level);
    SetFill(0.0f);
    for (const eng::Handle<ProgressIcon>& icon : icons) {
        if (ProgressIcon* shown = icon.Get()) {
            shown->Set(false, true);
        }
    }
    // Set before the delay, so isFilling() is already true while the bar waits.
    isFilling_ = true;
    co_await eng::WaitSeconds{kStartDelaySeconds};
    float filled = 0.0f;
    float phase = 0.0f;
    float alpha = 1.0f;
    while (filled < target) {
        // Fills one whole bar per second, so a target of 2 / 7 takes about 0.29 seconds.
        filled += time().deltaTime();
        ShowFilling(filled);
        SetAlpha(alpha);
        // Swings between 0 and 1, repeating every ten frames whatever the frame rate.
        alpha = 0.5f + 0.5f * std::sin(phase);
        phase += kBlinkStep;
        co_await eng::NextFrame{};
    }
    isFilling_ = false;
    // Corrects the last frame's overshoot, restores full opacity and marks the current icon, which
    // the filling phase leaves unmarked. A target of 0 skips the loop and comes straight here.
    ShowSettled(level);
}

void LevelProgressPanel::ShowFilling(float value) {
    SetFill(value);
    const int passed = static_cast<int>(fill() * kIconsPerFill);
    for (std::size_t index = 0; index < icons.size(); ++index) {
        if (ProgressIcon* shown = icons[index].Get()) {
            shown->Set(false, static_cast<int>(index) >= passed);
        }
    }
}

void LevelProgressPanel::ShowSettled(int level) {
    SetAlpha(1.0f);
    SetFill(TargetFill(level));
    const int current = CurrentIcon(level);
    for (std::size_t index = 0; index < icons.size(); ++index) {
        if (ProgressIcon* shown = icons[index].Get()) {
            const int at = static_cast<int>(index);
            shown->Set(at == current, at > current);
        }
    }
}

void LevelProgressPanel::SetFill(float value) {
    if (eng::Image* bar = progressBar.Get()) {
        bar->fillAmount = value;
    }
}

void LevelProgressPanel::SetAlpha(float alpha) {
    if (eng::Image* bar = progressBar.Get()) {
        bar->color.a = alpha;
    }
}

}  // namespace tovarra
