#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/Singleton.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/SFX.h"
#include "services/SoundPrefab.h"

namespace tovarra {

// The one sound player of the game: one-shot effects, a looping music track with cross-fades,
// a looping ambience and the lava loop, each on its own child audio source. Effects follow the
// sound switch (SettingPanel::isSFXEnabled), music the profile's "MusicOn".
//
// Music and its fades run on unscaled time: the pause screen sets the time scale to 0, and a
// fade frozen half-way would leave the music silent and `isChanging` stuck until the game goes
// on. Delayed effects wait in real seconds too, since the screens that ask for them (result
// coins) are not held by the pause.
class SoundManager : public eng::Component, public Singleton<SoundManager> {
    TOVARRA_COMPONENT(SoundManager)
public:
    // A delayed effect plays this much louder than asked, to stand out over what started it.
    static constexpr float kDelayedVolumeBoost = 0.15f;
    // The level music after a level ends: ducked, not stopped.
    static constexpr float kDuckedMusicVolume = 0.1f;
    static constexpr float kContinuedMusicVolume = 0.5f;
    static constexpr float kClickVolume = 1.0f;
    // Each half of a cross-fade takes half a second.
    static constexpr float kFadeRatePerSecond = 2.0f;
    static constexpr int kLevelsPerMusicBand = 8;
    static constexpr int kNoTrack = -1;

    eng::Handle<eng::AudioSource> sfxPlayer;
    eng::Handle<eng::AudioSource> musicPlayer;
    eng::Handle<eng::AudioSource> lavaSource;
    eng::Handle<eng::AudioSource> ambiencePlayer;
    std::shared_ptr<const SoundPrefab> soundPrefab;

    void Reflect(eng::Archive& archive) override;
    int ExecutionOrder() const override { return kExecutionOrder; }
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Effects. A delay in seconds plays the clip later on `sfxPlayer`, a little louder.
    void PlaySFX(SFX name, float volume = 1.0f, float delay = 0.0f);
    void PlaySFX(const eng::AudioClipPtr& clip, float volume = 1.0f, float delay = 0.0f);
    // A registry name ("popUpOpen") or a generated sound's name ("door_open"), resolved once.
    void PlaySFX(std::string_view clipName, float volume = 1.0f, float delay = 0.0f);
    void PlayClickSFX();

    // Music.
    void PlayMusic(SFX name, float volume);
    void PlayMusic(const eng::AudioClipPtr& clip, float volume);
    void PlayMusic(std::string_view clipName, float volume);
    void ChangeMusic(SFX name, float volume, bool noFade, bool keepTime);
    eng::Routine FadeChangeMusic(eng::AudioClipPtr clip, float volume);
    void StopMusic();
    void PauseMusic();
    void ContinueMusic();
    bool IsMusicPlaying() const;
    // Returns the volume it replaces.
    float ChangeVolumn(float volume);
    void ChangePitch(float pitch);
    bool isChanging() const { return isChanging_; }

    // Which of `tracks` level music tracks a level plays: bands of eight levels, cycling;
    // kNoTrack when there are none or the level is before the first.
    static int MusicTrackOf(int level, int tracks);

    // Ambience and the lava loop.
    void PlayAmbience(const eng::AudioClipPtr& clip, float volume);
    void StopAmbience();
    void StopFadeAmbience();
    void PlayLavaSource();
    void StopLava();
    void StopSFX();

private:
    static constexpr int kExecutionOrder = -900;

    void TakeSources();
    eng::AudioSource* SourceAt(std::size_t child);
    eng::AudioClipPtr ClipOf(SFX name) const;
    eng::AudioClipPtr ClipNamed(std::string_view clipName);
    eng::AudioClipPtr LevelTrack() const;
    static bool IsMusicOn();
    eng::Routine DoPlayDelayed(eng::AudioClipPtr clip, float volume, float delay);
    eng::Routine DoFadeAmbience();

    bool owner_ = false;
    bool isChanging_ = false;
    eng::RoutineHandle ambienceFade_;
    // Names callers passed as text, resolved once; misses are kept too so they are not retried.
    std::map<std::string, eng::AudioClipPtr, std::less<>> namedClips_;
    const SoundPrefab* namedClipsFrom_ = nullptr;
};

}  // namespace tovarra
