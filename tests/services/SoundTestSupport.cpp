/*
 * Builds and tears down the small world that the sound tests share. SetUp puts an in-memory
 * profile in place before creating the sound manager, adds a run at level 1, and steps one frame
 * before it clears the logs, so a test sees only its own sounds and messages.
 */
#include "SoundTestSupport.h"

#include <cmath>

#include "core/GameController.h"
#include "core/LevelManager.h"
#include "core/common/PrefInfo.h"
#include "engine/Log.h"
#include "services/SettingPanel.h"
#include "services/SoundManager.h"
#include "services/SoundPrefab.h"

namespace tovarra::test {

void SoundTest::SetUp() {
    store = eng::KeyValueStore::OpenInMemory();
    PrefInfo::SetStore(store.get());
    SettingPanel::isSFXEnabled = true;
    sound = world.CreateObject("Sound").AddComponent<SoundManager>();
    ASSERT_EQ(SoundManager::Instance(), sound);
    ASSERT_TRUE(sound->soundPrefab) << "the shipped registry did not load";
    eng::GameObject& runObject = world.CreateObject("Run");
    world.CreateObject("Levels", &runObject).AddComponent<LevelManager>();
    run = runObject.AddComponent<GameController>();
    run->currentLevel = 1;
    Frames(1);
    sounds.Clear();
    eng::Log::ClearCaptured();
}

void SoundTest::TearDown() {
    SettingPanel::isSFXEnabled = true;
    // The fixture owns the store and PrefInfo holds a plain pointer to it, so the pointer is
    // dropped before the store is destroyed.
    PrefInfo::SetStore(nullptr);
}

void SoundTest::Seconds(float seconds) {
    // Rounds to the nearest frame: 0.25 s is 15 frames, and truncating a quotient just under 15
    // would lose one.
    Frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

eng::AudioClipPtr SoundTest::Clip(const std::string& name) {
    eng::AudioClipPtr clip = eng::AudioClip::Load(name);
    // A missing sound fails the test but does not stop it, so the caller still receives the null
    // clip.
    EXPECT_TRUE(clip) << "no generated sound " << name;
    return clip;
}

std::shared_ptr<SoundPrefab> SoundTest::PrefabWithTracks(const std::vector<std::string>& tracks) {
    auto prefab = std::make_shared<SoundPrefab>();
    for (const std::string& track : tracks) {
        prefab->gameBackGroundMusics.push_back(Clip(track));
    }
    return prefab;
}

std::string SoundTest::MusicClip() const {
    const eng::AudioClipPtr& clip = sound->musicPlayer->clip();
    return clip ? clip->name() : std::string();
}

float SoundTest::MusicVolume() const {
    return sound->musicPlayer->volume();
}

}  // namespace tovarra::test
