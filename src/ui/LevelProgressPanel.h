#pragma once

#include <vector>

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace eng {
class Image;
}

namespace tovarra {

class ProgressIcon;

// The HUD's bar over the current group of levels: it fills up to the level in play, blinking
// while it fills, and marks each level of the group passed, current or locked.
class LevelProgressPanel : public eng::Component {
    TOVARRA_COMPONENT(LevelProgressPanel)
public:
    static constexpr int kGroupSize = 8;
    // The bar waits this long after a run's set-up before it fills (scaled seconds).
    static constexpr float kStartDelaySeconds = 1.0f;
    // The blink's phase step per frame: a tenth of a full turn (radians).
    static constexpr float kBlinkStep = 0.6283185f;
    // Icons per unit of fill, for the icons passed while the bar fills.
    static constexpr float kIconsPerFill = 10.0f;

    void Reflect(eng::Archive& archive) override;

    void SetUp(int level);
    // The fill the bar ends at for a level: 0 on a group's first level, 1 on its last.
    static float TargetFill(int level);
    // The group's icon of the level, from 0.
    static int CurrentIcon(int level);
    float fill() const;
    bool isFilling() const { return isFilling_; }

    eng::Handle<eng::Image> progressBar;
    std::vector<eng::Handle<ProgressIcon>> icons;

private:
    eng::Routine DoSetUp(int level);
    void SetFill(float value);
    void SetAlpha(float alpha);
    void ShowFilling(float value);
    void ShowSettled(int level);

    eng::RoutineHandle setUp_;
    bool isFilling_ = false;
};

}  // namespace tovarra
