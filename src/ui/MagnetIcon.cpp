/*
 * Shows a countdown and moves its icon to match: a pop on appearing, beats near the end, a wobble
 * at zero. SetActive and Count choose the look, Update plays it from the time since Begin, and
 * Rest returns scale and rotation to normal. The last count is kept, so the end is noticed once
 * and the pop can hand over to beating.
 */
#include "ui/MagnetIcon.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Label.h"
#include "services/SoundManager.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(MagnetIcon);

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Overshoots a little past 1 before settling, so the icon lands with a bounce.
float BackOut(float t) {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}
}  // namespace

void MagnetIcon::Reflect(eng::Archive& archive) {
    archive.Field("timeText", timeText);
    archive.Field("popSeconds", popSeconds);
    archive.Field("wobbleSeconds", wobbleSeconds);
    archive.Field("hurrySeconds", hurrySeconds);
    archive.Field("timeOutSFX", timeOutSFX);
}

void MagnetIcon::SetActive(bool active) {
    // Read before the change, so showing an icon that is already visible does not restart the pop.
    const bool wasShown = gameObject().activeSelf();
    gameObject().SetActive(active);
    if (active && !wasShown) {
        Begin(Look::Popping);
    } else if (!active) {
        Rest();
    }
}

void MagnetIcon::Count(int seconds) {
    // Only a step from a positive count to none is the end; repeated zeros, or a zero as the first
    // count, set the text without wobble or sound.
    const bool ranOut = seconds <= 0 && shownSeconds_ > 0;
    shownSeconds_ = seconds;
    if (seconds <= 0) {
        if (eng::Label* label = timeText.Get()) {
            label->SetText(kTimeOutText);
        }
        if (ranOut) {
            Begin(Look::Wobbling);
            if (SoundManager* sound = SoundManager::Instance();
                sound != nullptr && !timeOutSFX.empty()) {
                sound->PlaySFX(timeOutSFX);
            }
        }
        return;
    }
    UpdateTime(seconds);
    // Lets the pop finish; Update repeats the count afterwards to choose the next look.
    if (look_ == Look::Popping) {
        return;
    }
    // With the default of 10, a count of 10 starts beating and 9 leaves the rhythm running. A
    // count raised to 25 stops it.
    if (seconds <= hurrySeconds && look_ != Look::Beating) {
        Begin(Look::Beating);
    } else if (seconds > hurrySeconds && look_ == Look::Beating) {
        Rest();
    }
}

void MagnetIcon::UpdateTime(int seconds) {
    if (eng::Label* label = timeText.Get()) {
        label->SetText(TimeText(seconds));
    }
}

void MagnetIcon::Begin(Look look) {
    look_ = look;
    lookTime_ = 0.0f;
    if (look == Look::Popping) {
        gameObject().SetLocalScale({kPopFromScale, kPopFromScale});
    }
}

void MagnetIcon::Rest() {
    look_ = Look::Still;
    gameObject().SetLocalScale({1.0f, 1.0f});
    gameObject().SetLocalRotation(0.0f);
}

void MagnetIcon::Update() {
    if (look_ == Look::Still) {
        return;
    }
    lookTime_ += time().deltaTime();
    switch (look_) {
        case Look::Popping: {
            // Checked before the division below, so a pop time of zero ends at once and never
            // divides by zero.
            if (lookTime_ >= popSeconds) {
                Rest();
                Count(shownSeconds_);  // a short magnet goes straight on to beating
                return;
            }
            // Halfway through, BackOut gives about 1.09, so the scale is 0.6 + 0.4 * 1.09, or
            // roughly 1.04, before it settles at 1.
            const float grown = BackOut(lookTime_ / popSeconds);
            const float scale = kPopFromScale + (1.0f - kPopFromScale) * grown;
            gameObject().SetLocalScale({scale, scale});
            return;
        }
        case Look::Beating: {
            // The absolute value turns each sine wave into two beats, hence the halving: at 2
            // beats per second the peaks fall at 0.25 and 0.75 seconds.
            const float beat = std::abs(std::sin(lookTime_ * kBeatsPerSecond * kTwoPi / 2.0f));
            const float scale = 1.0f + kBeatGrowth * beat;
            gameObject().SetLocalScale({scale, scale});
            return;
        }
        case Look::Wobbling: {
            if (lookTime_ >= wobbleSeconds) {
                Rest();
                return;
            }
            // Fades in a straight line: halfway through, the swing reaches at most 6 of its 12
            // degrees.
            const float fade = 1.0f - lookTime_ / wobbleSeconds;
            gameObject().SetLocalRotation(kWobbleDegrees * fade *
                                          std::sin(lookTime_ * kWobbleTurnsPerSecond * kTwoPi));
            return;
        }
        case Look::Still:
            return;
    }
}

std::string MagnetIcon::TimeText(int seconds) {
    return fmt::format("{:02d}:{:02d}", seconds / kSecondsPerMinute, seconds % kSecondsPerMinute);
}

std::string MagnetIcon::shownText() const {
    const eng::Label* label = timeText.Get();
    return label != nullptr ? label->text : std::string();
}

}  // namespace tovarra
