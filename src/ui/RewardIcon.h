#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Image;
class Label;
class ParticleSystem;
}  // namespace eng

namespace tovarra {

// The result screen's gift gauge: it fills by one step per newly completed level and, once
// full, empties itself and offers the gift (1000 coins for a rewarded video). While it counts
// or the offer is open the result screen's buttons wait (`isBusy`): the gauge holds the result's
// navigation and releases it exactly once, also when it is switched off mid-count.
class RewardIcon : public eng::Component {
    TOVARRA_COMPONENT(RewardIcon)
public:
    // The shown value trails the stored one by this many steps when the gauge opens.
    static constexpr float kShownBehind = 3.0f;
    static constexpr float kStartPauseSeconds = 0.3f;
    static constexpr float kFillPerSecond = 3.0f;
    static constexpr float kEmptyPerSecond = 4.0f;
    static constexpr float kFullPauseSeconds = 1.0f;

    void Reflect(eng::Archive& archive) override;
    void OnEnable() override;
    void OnDisable() override;

    bool isBusy() const { return isBusy_; }
    float current() const { return current_; }
    float progress() const { return progress_; }
    float shownFill() const;

    eng::Handle<eng::Image> progressImg;
    eng::Handle<eng::Label> progressText;
    // Completions per gift.
    int require = 4;
    eng::Handle<eng::ParticleSystem> ps;

private:
    eng::Routine DoCount();
    void Show(float value);
    void SetBusy(bool busy);

    float current_ = 0.0f;
    float progress_ = 0.0f;
    bool isBusy_ = false;
    eng::RoutineHandle count_;
};

}  // namespace tovarra
