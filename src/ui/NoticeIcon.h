#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"

namespace tovarra {

// Makes a notice badge pulse between 13/14 and 15/14 of its size, once every 40 frames.
class NoticeIcon : public eng::Component {
    TOVARRA_COMPONENT(NoticeIcon)
public:
    // A fortieth of a turn per frame.
    static constexpr float kPhaseStep = 0.15707964f;
    static constexpr float kPulseDivisor = 14.0f;

    void Update() override;
    float scale() const { return scale_; }

private:
    float a_ = 0.0f;
    float scale_ = 1.0f;
};

}  // namespace tovarra
