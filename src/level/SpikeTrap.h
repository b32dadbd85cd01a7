#pragma once

#include "engine/Archive.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace eng {
class AudioSource;
}

namespace tovarra {

// A strip of spikes. Its colliders carry the tag the hero dies on; its motion, if any, comes
// from its animation, which calls PlaySFX when the spikes spring.
class SpikeTrap : public eng::Component {
    TOVARRA_COMPONENT(SpikeTrap)
public:
    void Reflect(eng::Archive& archive) override;
    void Start() override;
    bool ReceivesContacts() const override { return false; }

    // Plays the spring sound while sound effects are on.
    void PlaySFX();

    eng::Handle<eng::AudioSource> source;
};

}  // namespace tovarra
