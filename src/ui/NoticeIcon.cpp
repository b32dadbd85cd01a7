/*
 * Pulses its object along a sine wave, applying in each frame the scale worked out in the previous
 * one.
 */
#include "ui/NoticeIcon.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(NoticeIcon);

void NoticeIcon::Update() {
    gameObject().SetLocalScale({scale_, scale_});
    scale_ = 1.0f + std::sin(a_) / kPulseDivisor;
    a_ += kPhaseStep;
}

}  // namespace tovarra
