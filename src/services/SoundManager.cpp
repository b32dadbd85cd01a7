#include "services/SoundManager.h"

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SoundManager);

void SoundManager::PlayMusic(std::string clip, float volume) {
    eng::Log::Info("SoundManager.PlayMusic {} volume={}", clip, volume);
    music = std::move(clip);
    musicVolume = volume;
    isMusicPlaying = true;
}

void SoundManager::StopMusic() {
    eng::Log::Info("SoundManager.StopMusic");
    isMusicPlaying = false;
}

void SoundManager::PlaySFX(std::string clip, float volume) {
    eng::Log::Info("SoundManager.PlaySFX {} volume={}", clip, volume);
    playedSfx.push_back({std::move(clip), volume});
}

}  // namespace tovarra
