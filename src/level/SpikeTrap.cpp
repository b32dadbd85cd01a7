/*
 * Plays a sound on request through HazardSound, using the assigned audio source or, failing that,
 * one found on its own object.
 */
#include "level/SpikeTrap.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "level/HazardSound.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SpikeTrap);

void SpikeTrap::Reflect(eng::Archive& archive) {
    archive.Field("source", source);
}

void SpikeTrap::Start() {
    if (!source) {
        source = GetComponent<eng::AudioSource>();
    }
}

void SpikeTrap::PlaySFX() {
    HazardSound::Play(source.Get());
}

}  // namespace tovarra
