#pragma once

#include "engine/audio/AudioClip.h"
#include "services/SFX.h"

namespace tovarra {

// One entry of the sound registry: the clip a name plays.
struct Sound {
    eng::AudioClipPtr clip;
    SFX name = SFX::clickSFX;
};

}  // namespace tovarra
