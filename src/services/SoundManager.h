#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace tovarra {

// Stand-in for music and effect sounds: it remembers what was asked to play.
class SoundManager : public eng::Component, public Singleton<SoundManager> {
    TOVARRA_COMPONENT(SoundManager)
public:
    struct Played {
        std::string clip;
        float volume = 1.0f;
    };

    void Awake() override { ClaimInstance(*this); }

    void PlayMusic(std::string clip, float volume);
    void StopMusic();
    void PlaySFX(std::string clip, float volume = 1.0f);

    std::string music;
    float musicVolume = 0.0f;
    bool isMusicPlaying = false;
    std::vector<Played> playedSfx;
};

}  // namespace tovarra
