/*
 * Plays effects, music, lava and ambience through four audio sources, taken from the object's
 * children or created where one is missing. Effects, lava and ambience start only while
 * SettingPanel::isSFXEnabled is set; music follows the stored music flag instead. A faded track
 * change runs as a routine that fades out, swaps the clip and fades in, with isChanging_ keeping
 * such fades one after another. Only the instance that wins the singleton claim takes sources, so
 * a second one has empty handles and plays nothing.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <array>

#include "core/common/CurrentRun.h"
#include "core/common/PrefInfo.h"
#include "core/common/PrefKeys.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "services/SettingPanel.h"

namespace tovarra {

TOVARRA_REGISTER_COMPONENT(SoundManager);

namespace {

// Children 0 to 3 in this order; a scene that leaves one out gets a default source there.
struct SourceSlot {
    std::string_view name;
    bool loop;
    eng::AudioCategory category;
    // Empty leaves a created source without a clip.
    std::string_view clip;
};
constexpr std::array<SourceSlot, 4> kSourceSlots{{
    {"SFX", false, eng::AudioCategory::Sfx, ""},
    {"Music", true, eng::AudioCategory::Music, ""},
    {"Lava", true, eng::AudioCategory::Sfx, "lava_loop"},
    {"Ambience", true, eng::AudioCategory::Sfx, ""},
}};

}  // namespace

void SoundManager::Reflect(eng::Archive& archive) {
    archive.Field("soundPrefab", soundPrefab);
}

void SoundManager::Awake() {
    // Remembered so that OnDestroy gives up only a claim this instance won.
    owner_ = ClaimInstance(*this);
    if (!owner_) {
        eng::Log::Info("A second SoundManager at '{}' stays idle", gameObject().Path());
        return;
    }
    TakeSources();
    // A prefab already set is kept; the default only fills the gap.
    if (!soundPrefab) {
        soundPrefab = SoundPrefab::Load(SoundPrefab::kDefaultPath);
    }
}

void SoundManager::OnDestroy() {
    if (owner_) {
        ReleaseInstance(*this);
    }
}

void SoundManager::OnDisable() {
    // Deactivation ends every routine, a cross-fade's too, which then cannot clear its own mark.
    isChanging_ = false;
}

void SoundManager::TakeSources() {
    sfxPlayer = SourceAt(0);
    musicPlayer = SourceAt(1);
    lavaSource = SourceAt(2);
    ambiencePlayer = SourceAt(3);
}

// child must be 0 to 3, because it also indexes kSourceSlots unchecked. A child that exists but
// has no AudioSource gets a default too.
eng::AudioSource* SoundManager::SourceAt(std::size_t child) {
    eng::GameObject& self = gameObject();
    if (child < self.childCount()) {
        if (auto* source = self.child(child)->GetComponent<eng::AudioSource>()) {
            return source;
        }
    }
    const SourceSlot& slot = kSourceSlots[child];
    eng::Log::Info("'{}' has no audio source as child {}; using a default '{}'", self.Path(), child,
                   slot.name);
    eng::GameObject& object = world().CreateObject(std::string(slot.name), &self);
    auto* source = object.AddComponent<eng::AudioSource>();
    // Keeps a created source, such as the looping lava, silent until it is asked to play.
    source->playOnAwake = false;
    source->SetLoop(slot.loop);
    source->SetCategory(slot.category);
    if (!slot.clip.empty()) {
        source->SetClip(eng::AudioClip::Load(slot.clip));
    }
    return source;
}

// --- Effects ---------------------------------------------------------------------------------

void SoundManager::PlaySFX(SFX name, float volume, float delay) {
    PlaySFX(ClipOf(name), volume, delay);
}

void SoundManager::PlaySFX(const eng::AudioClipPtr& clip, float volume, float delay) {
    if (!clip || !SettingPanel::isSFXEnabled) {
        return;
    }
    // Any delay other than 0 goes through the routine, at a volume raised by kDelayedVolumeBoost.
    if (delay != 0.0f) {
        StartRoutine(DoPlayDelayed(clip, volume + kDelayedVolumeBoost, delay));
        return;
    }
    if (eng::AudioSource* player = sfxPlayer.Get()) {
        player->PlayOneShot(clip, volume);
    }
}

void SoundManager::PlaySFX(std::string_view clipName, float volume, float delay) {
    PlaySFX(ClipNamed(clipName), volume, delay);
}

void SoundManager::PlayClickSFX() {
    PlaySFX(SFX::clickSFX, kClickVolume);
}

// The clip is taken by value because the routine goes on after the caller's reference may be gone.
eng::Routine SoundManager::DoPlayDelayed(eng::AudioClipPtr clip, float volume, float delay) {
    co_await eng::WaitRealSeconds{delay};
    // Sound switched off while it waited: it stays silent like every other effect.
    if (eng::AudioSource* player = sfxPlayer.Get();
        player != nullptr && SettingPanel::isSFXEnabled) {
        player->PlayOneShot(clip, volume);
    }
}

eng::AudioClipPtr SoundManager::ClipOf(SFX name) const {
    return soundPrefab ? soundPrefab->GetClip(name) : nullptr;
}

eng::AudioClipPtr SoundManager::ClipNamed(std::string_view clipName) {
    // Cached clips hold for one prefab only; under another the same name may mean another clip.
    if (namedClipsFrom_ != soundPrefab.get()) {
        namedClips_.clear();
        namedClipsFrom_ = soundPrefab.get();
    }
    if (auto it = namedClips_.find(clipName); it != namedClips_.end()) {
        return it->second;
    }
    eng::AudioClipPtr clip;
    // A registry name comes first. The text is loaded as a clip of its own when it is no such name
    // or the registry has no clip for it.
    if (std::optional<SFX> name = ParseSFX(clipName)) {
        clip = ClipOf(*name);
    }
    if (!clip) {
        clip = eng::AudioClip::Load(clipName);
    }
    // A failed lookup is kept as null too, so a wrong name is not loaded again at every call.
    namedClips_.emplace(std::string(clipName), clip);
    return clip;
}

// --- Music -----------------------------------------------------------------------------------

bool SoundManager::IsMusicOn() {
    return PrefInfo::GetInt(pref_keys::kMusicOn, 1) == 1;
}

void SoundManager::PlayMusic(SFX name, float volume) {
    eng::AudioSource* player = musicPlayer.Get();
    if (player == nullptr) {
        return;
    }
    // With nothing playing the name's own clip starts at once, even for theme. ChangeMusic would
    // pick the level's track for theme.
    if (!player->isPlaying()) {
        PlayMusic(ClipOf(name), volume);
        return;
    }
    player->UnPause();
    ChangeMusic(name, volume, false, false);
}

void SoundManager::PlayMusic(const eng::AudioClipPtr& clip, float volume) {
    eng::AudioSource* player = musicPlayer.Get();
    // A playing track is left alone here; replacing one is the work of ChangeMusic.
    if (!clip || player == nullptr || player->isPlaying()) {
        return;
    }
    player->SetClip(clip);
    player->SetVolume(volume);
    player->Play();
    if (!IsMusicOn()) {
        player->Pause();  // loaded but silent, so switching music on resumes it
    }
}

void SoundManager::PlayMusic(std::string_view clipName, float volume) {
    if (std::optional<SFX> name = ParseSFX(clipName)) {
        PlayMusic(*name, volume);
    } else {
        PlayMusic(ClipNamed(clipName), volume);
    }
}

int SoundManager::MusicTrackOf(int level, int tracks) {
    if (tracks <= 0 || level < 1) {
        return kNoTrack;
    }
    // Levels count from 1, hence the minus 1. With bands of 5 levels and 3 tracks, say, levels 1
    // to 5 give track 0, 6 to 10 track 1, 11 to 15 track 2, and 16 starts over at 0. The check
    // above also keeps an empty list from dividing by zero.
    return ((level - 1) / kLevelsPerMusicBand) % tracks;
}

eng::AudioClipPtr SoundManager::LevelTrack() const {
    if (!soundPrefab) {
        return nullptr;
    }
    const int level = CurrentRun::Level();
    const auto& tracks = soundPrefab->gameBackGroundMusics;
    const int track = MusicTrackOf(level, static_cast<int>(tracks.size()));
    return track == kNoTrack ? nullptr : tracks[static_cast<std::size_t>(track)];
}

void SoundManager::ChangeMusic(SFX name, float volume, bool noFade, bool keepTime) {
    eng::AudioSource* player = musicPlayer.Get();
    // With music off the request is dropped, not kept for later.
    if (!IsMusicOn() || player == nullptr) {
        return;
    }
    eng::AudioClipPtr clip = name == SFX::theme ? LevelTrack() : ClipOf(name);
    if (!clip) {
        return;
    }
    const eng::AudioClipPtr& current = player->clip();
    // Clips are compared by name, so asking for the current track again does not restart it; only
    // its volume is set, and it is played if it was silent.
    if (!current || current->name() != clip->name()) {
        if (!noFade) {
            // keepTime has no effect on this path; the faded track is simply played.
            StartRoutine(FadeChangeMusic(clip, volume));
            return;
        }
        // Read before SetClip, while the source still holds the old track.
        const double at = player->time();
        player->SetClip(clip);
        if (keepTime) {
            player->SetTime(at);
        }
        player->SetVolume(volume);
        player->Play();
        return;
    }
    player->SetVolume(volume);
    if (!player->isPlaying()) {
        player->Play();
    }
}

eng::Routine SoundManager::FadeChangeMusic(eng::AudioClipPtr clip, float volume) {
    eng::Log::Info("ISISIS:{}", isChanging_ ? "True" : "False");
    // Waits for a fade under way, since two at once would pull the same volume in different
    // directions.
    while (isChanging_) {
        co_await eng::NextFrame{};
    }
    eng::AudioSource* player = musicPlayer.Get();
    if (player == nullptr) {
        co_return;
    }
    // No co_await lies between the end of the wait and this line, so two waiting routines on the
    // same thread cannot both get through.
    isChanging_ = true;
    // Taken once, so each step is a share of the starting volume and the fade is even. At a rate
    // of 2, from volume 0.8 and with frames of 0.1 seconds, a step is 0.16 and silence comes after
    // about five frames. Unscaled time keeps the fade moving while the game is paused.
    const float startVolume = player->volume();
    // The handle is tested again after each wait, because the source may be gone by the next
    // frame.
    while (musicPlayer && musicPlayer->volume() > 0.0f) {
        musicPlayer->SetVolume(musicPlayer->volume() -
                               kFadeRatePerSecond * startVolume * time().unscaledDeltaTime);
        co_await eng::NextFrame{};
    }
    if (!musicPlayer) {
        // Needed on this exit too, or later fades would wait for good.
        isChanging_ = false;
        co_return;
    }
    musicPlayer->SetClip(clip);
    musicPlayer->Play();
    if (!IsMusicOn()) {
        // Switched off while the old track faded: the new one waits, paused, for music on.
        musicPlayer->Pause();
    }
    while (musicPlayer && musicPlayer->volume() < volume) {
        musicPlayer->SetVolume(musicPlayer->volume() +
                               kFadeRatePerSecond * volume * time().unscaledDeltaTime);
        co_await eng::NextFrame{};
    }
    if (musicPlayer) {
        // The last step can overshoot, so the exact volume is set at the end.
        musicPlayer->SetVolume(volume);
    }
    isChanging_ = false;
}

void SoundManager::StopMusic() {
    if (IsMusicPlaying()) {
        // Only lowers the volume; the track keeps playing until ContinueMusic raises it again.
        musicPlayer->SetVolume(kDuckedMusicVolume);
    }
}

void SoundManager::PauseMusic() {
    if (IsMusicPlaying()) {
        musicPlayer->Pause();
    }
}

void SoundManager::ContinueMusic() {
    eng::AudioSource* player = musicPlayer.Get();
    if (player == nullptr) {
        return;
    }
    // Undoes either kind of quiet: a track still playing was at most turned down and gets its
    // volume back, while a paused one is resumed.
    if (player->isPlaying()) {
        player->SetVolume(kContinuedMusicVolume);
    } else {
        player->UnPause();
    }
}

bool SoundManager::IsMusicPlaying() const {
    const eng::AudioSource* player = musicPlayer.Get();
    return player != nullptr && player->isPlaying();
}

float SoundManager::ChangeVolumn(float volume) {
    eng::AudioSource* player = musicPlayer.Get();
    if (player == nullptr) {
        return 0.0f;
    }
    // Returned so that the caller can put the old volume back; without a player the result is 0.
    const float previous = player->volume();
    player->SetVolume(volume);
    return previous;
}

void SoundManager::ChangePitch(float pitch) {
    // Lava and ambience keep their own pitch.
    for (eng::AudioSource* player : {sfxPlayer.Get(), musicPlayer.Get()}) {
        if (player != nullptr) {
            player->SetPitch(pitch);
        }
    }
}

// --- Ambience and lava -----------------------------------------------------------------------

void SoundManager::PlayAmbience(const eng::AudioClipPtr& clip, float volume) {
    eng::AudioSource* player = ambiencePlayer.Get();
    if (!SettingPanel::isSFXEnabled || !clip || player == nullptr) {
        return;
    }
    // Only a sounding ambience is left alone: a stopped one with the same clip (sound switched
    // off and on again) must be able to start again.
    if (player->clip() == clip && player->isPlaying()) {
        return;
    }
    // A fade still running would go on lowering the new volume and then stop the new clip.
    if (IsRunning(ambienceFade_)) {
        StopRoutine(ambienceFade_);
    }
    player->SetVolume(volume);
    player->SetClip(clip);
    player->Play();
}

void SoundManager::StopAmbience() {
    if (eng::AudioSource* player = ambiencePlayer.Get(); player != nullptr && player->isPlaying()) {
        player->Stop();
    }
}

void SoundManager::StopFadeAmbience() {
    // Only the previous ambience fade: stopping every routine here would also end a music
    // cross-fade half-way and leave `isChanging` set for good.
    if (IsRunning(ambienceFade_)) {
        StopRoutine(ambienceFade_);
    }
    // Kept so that PlayAmbience or a later fade can end this one.
    ambienceFade_ = StartRoutine(DoFadeAmbience());
}

eng::Routine SoundManager::DoFadeAmbience() {
    while (ambiencePlayer && ambiencePlayer->volume() > 0.0f) {
        // Falls by 1 a second whatever the starting volume, so 0.5 is silent after half a second.
        // The music fade scales its step by the starting volume instead.
        ambiencePlayer->SetVolume(ambiencePlayer->volume() - time().unscaledDeltaTime);
        co_await eng::NextFrame{};
    }
    if (ambiencePlayer) {
        // The volume is left at the bottom, which is why PlayAmbience sets it before each start.
        ambiencePlayer->Stop();
    }
}

void SoundManager::PlayLavaSource() {
    // The switch is checked only at the start; a loop already sounding is ended by SFXToggle
    // through StopSFX.
    if (eng::AudioSource* lava = lavaSource.Get(); lava != nullptr && SettingPanel::isSFXEnabled) {
        lava->Play();
    }
}

void SoundManager::StopLava() {
    if (eng::AudioSource* lava = lavaSource.Get(); lava != nullptr && lava->isPlaying()) {
        lava->Stop();
    }
}

void SoundManager::StopSFX() {
    if (eng::AudioSource* player = sfxPlayer.Get(); player != nullptr && player->isPlaying()) {
        player->Stop();
    }
    // Runs even when the effects player is silent or missing. Ambience is not touched here, so
    // SFXToggle stops it separately.
    StopLava();
}

}  // namespace tovarra
