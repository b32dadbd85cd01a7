/*
 * Tests AudioSource in a World whose audio system has a silent backend that records requests
 * instead of playing them. Tests make a source, call its methods, step frames to let time pass,
 * and then check both the source's own state and the recorded requests. The clips are synthetic
 * with known lengths, so expected times follow from the frame count at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AudioTestClips.h"
#include "engine/Log.h"
#include "engine/SceneIO.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"

namespace eng::test {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // The pointer refers to the backend of the system the world has just been given, so it must
    // not be used beyond the world's lifetime.
    AudioSourceTest() {
        world.AddSystem(AudioSystem::Create(AudioSystem::Output::Silent));
        recorder = AudioSystem::Of(world).silentBackend();
    }

    AudioSource& MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
        GameObject& object = world.CreateObject("Speaker");
        // The object is inactive while the source is set up, because play-on-awake acts when the
        // source is enabled. Activating it last lets the clip and the flag be in place by then.
        object.SetActive(false);
        auto* source = object.AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        source->playOnAwake = playOnAwake;
        object.SetActive(true);
        return *source;
    }

    std::size_t Count(AudioRequestKind kind, std::string_view clip = {}) const {
        return recorder->Find(kind, clip).size();
    }

    World world;
    SilentBackend* recorder = nullptr;
    // Lengths are in seconds, so the song takes 120 frames and the blip 15.
    AudioClipPtr song = MakeClip("song", 2.0);
    AudioClipPtr blip = MakeClip("blip", 0.25);
};

TEST_F(AudioSourceTest, PlayRunsTheClipToItsEndAndTimeFollowsFrames) {
    AudioSource& source = MakeSource(song);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    world.StepFrames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    // That makes 121 frames, one more than the song's 120, so rounding in the summed frame times
    // cannot leave it just short of its end.
    world.StepFrames(91);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_EQ(Count(AudioRequestKind::Start, "song"), 1u);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheEnd) {
    AudioSource& source = MakeSource(song);
    source.SetLoop(true);
    source.Play();
    world.StepFrames(150);  // 2.5 s
    EXPECT_TRUE(source.isPlaying());
    // The time wraps at the clip's length: 2.5 s into a 2 s song reads as 0.5.
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    EXPECT_TRUE(recorder->Find(AudioRequestKind::Start, "song").front().loop);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    AudioSource& source = MakeSource(song);
    source.Play();
    world.StepFrames(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    world.StepFrames(60);
    // The 60 frames spent paused add nothing, so the 30 after UnPause bring the time to 1.0.
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    source.UnPause();
    world.StepFrames(30);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 1.0, 1e-4);
    EXPECT_EQ(Count(AudioRequestKind::Pause, "song"), 1u);
    EXPECT_EQ(Count(AudioRequestKind::Resume, "song"), 1u);
}

TEST_F(AudioSourceTest, StopEndsClipAndOneShotsAndResetsTime) {
    AudioSource& source = MakeSource(song);
    source.Play();
    source.PlayOneShot(blip, 0.5f);
    // Ten frames are about 0.17 s, so the blip is still sounding and Stop has to end it as well as
    // the song.
    world.StepFrames(10);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    EXPECT_EQ(Count(AudioRequestKind::Stop, "song"), 1u);
    EXPECT_EQ(Count(AudioRequestKind::Stop, "blip"), 1u);
}

TEST_F(AudioSourceTest, OneShotsOverlapScaleTheVolumeAndLeaveTheClipAlone) {
    AudioSource& source = MakeSource(song);
    source.SetVolume(0.8f);
    source.PlayOneShot(blip, 1.15f);
    source.PlayOneShot(blip, 0.5f);
    std::vector<AudioRequest> starts = recorder->Find(AudioRequestKind::Start, "blip");
    ASSERT_EQ(starts.size(), 2u);
    // A scale above 1 is not cut down: the request carries 0.92, where clamping the scale would
    // give 0.8.
    EXPECT_FLOAT_EQ(starts[0].volume, 0.8f * 1.15f);
    EXPECT_FLOAT_EQ(starts[1].volume, 0.8f * 0.5f);
    EXPECT_FALSE(starts[0].loop);
    EXPECT_TRUE(source.isPlaying()) << "a sounding one-shot counts as playing";
    // One-shots are separate voices and never start the source's own clip.
    EXPECT_EQ(Count(AudioRequestKind::Start, "song"), 0u);
    world.StepFrames(16);  // 0.27 s: both blips are over
    EXPECT_FALSE(source.isPlaying());
    source.SetVolume(0.4f);  // finished one-shots are not touched any more
    EXPECT_EQ(Count(AudioRequestKind::Volume, "blip"), 0u);
}

TEST_F(AudioSourceTest, TimeSetWhileStoppedIsWherePlayStarts) {
    AudioSource& source = MakeSource(song);
    source.SetTime(1.25);
    EXPECT_DOUBLE_EQ(source.time(), 1.25);
    source.Play();
    EXPECT_DOUBLE_EQ(recorder->Find(AudioRequestKind::Start, "song").back().position, 1.25);
    world.StepFrames(6);
    EXPECT_NEAR(source.time(), 1.35, 1e-4);
    // Setting the time of a sounding clip sends a seek to its voice. The stopped case above sent
    // none and passed the position along with the start.
    source.SetTime(0.5);  // while playing: a seek
    EXPECT_DOUBLE_EQ(source.time(), 0.5);
    EXPECT_EQ(Count(AudioRequestKind::Seek, "song"), 1u);
    // A time set while stopped counts for the next Play alone, and calling Play on a sounding
    // source restarts it.
    source.Play();  // a plain Play starts from the beginning again
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, SettingsReachPlayingVoicesAndPitchZeroHoldsTime) {
    AudioSource& source = MakeSource(song);
    source.Play();
    source.SetVolume(0.3f);
    source.SetMute(true);
    source.SetPitch(0.0f);
    world.StepFrames(60);
    EXPECT_DOUBLE_EQ(source.time(), 0.0) << "an advertisement sets pitch 0 to freeze the sound";
    // Frozen is not the same as paused or stopped: the source still reports that it is playing.
    EXPECT_TRUE(source.isPlaying());
    source.SetPitch(1.0f);
    world.StepFrames(30);
    EXPECT_NEAR(source.time(), 0.5, 1e-4);
    // The latest request is expected to carry all the current settings, not just the pitch that
    // was changed last. Muting shows as a gain of 0 and leaves the volume at 0.3, so unmuting has
    // a level to return to.
    const AudioRequest& last = recorder->requests().back();
    EXPECT_FLOAT_EQ(last.volume, 0.3f);
    EXPECT_FLOAT_EQ(last.gain, 0.0f) << "muted";
    EXPECT_FLOAT_EQ(last.pitch, 1.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    AudioSource& source = MakeSource(song, true);
    EXPECT_TRUE(source.isPlaying());
    source.gameObject().SetActive(false);
    EXPECT_EQ(Count(AudioRequestKind::Stop, "song"), 1u);
    // Enabling again counts as another awake, so the song gets a second start.
    source.gameObject().SetActive(true);
    EXPECT_EQ(Count(AudioRequestKind::Start, "song"), 2u);
    world.Destroy(source.gameObject());
    // The destroyed source must have stopped its voice by the end of this frame, or the sound
    // would outlive its object.
    world.StepFrames(1);
    EXPECT_EQ(Count(AudioRequestKind::Stop, "song"), 2u);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = MakeSource(song);
    source.Play();
    source.SetClip(blip);
    // The new clip is not started by the change; that takes another Play.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Count(AudioRequestKind::Stop, "song"), 1u);
}

TEST_F(AudioSourceTest, InactiveSourcesRefuseToPlay) {
    AudioSource& source = MakeSource(song);
    source.gameObject().SetActive(false);
    // Cleared after the setup so that the message found below comes from the two refused calls.
    Log::ClearCaptured();
    source.Play();
    source.PlayOneShot(blip);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(Count(AudioRequestKind::Start), 0u);
    EXPECT_TRUE(Log::Contains("cannot play"));
}

TEST_F(AudioSourceTest, FieldsLoadFromContentFilesByClipName) {
    // The folder is set before reading, because the content names its clip and the source looks it
    // up there.
    AudioClip::SetFolder(std::filesystem::path(TOVARRA_GENERATED_DIR) / "sounds");
    Log::ClearCaptured();
    Json tree =
        Json::parse(R"({"name": "Door", "components": [{"type": "AudioSource", "clip": "door_open",
        "volume": 0.6, "pitch": 1.2, "loop": true, "playOnAwake": true, "mute": false, "category": "Music"}]})");
    GameObject* door = SceneIO::ReadTree(world, tree, nullptr, "door.json");
    ASSERT_NE(door, nullptr);
    auto* source = door->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "door_open");
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.2f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->category(), AudioCategory::Music);
    EXPECT_TRUE(source->isPlaying()) << "played on awake";
    // The category and loop flag have to be in place before the source awakes, since the start
    // request already carries them.
    const AudioRequest start = recorder->Find(AudioRequestKind::Start, "door_open").back();
    EXPECT_EQ(start.category, AudioCategory::Music);
    EXPECT_TRUE(start.loop);

    // Writing gives back the clip's name and the category as text, the same form that was read.
    Json written = SceneIO::WriteTree(*door);
    EXPECT_EQ(written["components"][0]["clip"], "door_open");
    EXPECT_EQ(written["components"][0]["category"], "Music");

    Json missing = Json::parse(
        R"({"name": "Bell", "components": [{"type": "AudioSource", "clip": "no_such_sound"}]})");
    // An unknown clip does not fail the read. The object and its source are still made, the clip
    // stays null, and the log names the sound.
    GameObject* bell = SceneIO::ReadTree(world, missing, nullptr, "bell.json");
    ASSERT_NE(bell, nullptr);
    EXPECT_EQ(bell->GetComponent<AudioSource>()->clip(), nullptr);
    EXPECT_TRUE(Log::Contains("no_such_sound"));
}

}  // namespace
}  // namespace eng::test
