/*
 * Drives an AudioSystem with hand-fed time and checks what it reports about its voices and what it
 * asks of its backend. The fixture's system owns a SilentBackend that records requests, so a test
 * plays clips, advances the clock, then reads positions from the system and requests from the
 * recorder. The last two tests go through a World instead, where stepping frames moves the audio
 * clock.
 */
#include <gtest/gtest.h>

#include "AudioTestClips.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentBackend.h"

namespace eng::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSystemTest : public ::testing::Test {
protected:
    // Must stay declared before the recorder reference, which is bound to the backend this system
    // owns. Members initialise in declaration order.
    AudioSystem audio{std::make_unique<SilentBackend>()};
    SilentBackend& recorder = *audio.silentBackend();
    AudioClipPtr oneSecond = MakeClip("tone", 1.0);
};

TEST_F(AudioSystemTest, ClockAdvancesByRealTimeTimesPitchAndEndsTheVoice) {
    VoiceId normal = audio.Play(oneSecond, {.volume = 1.0f});
    VoiceId fast = audio.Play(oneSecond, {.pitch = 2.0f});
    // 29 frames are about 0.483 s of real time, so the voice at pitch 2 stands at 0.967 s, just
    // short of the 1 s clip's end. Both voices can still report a position.
    for (int frame = 0; frame < 29; ++frame) {
        audio.Advance(kFrame);
    }
    EXPECT_NEAR(audio.Position(normal), 29 * kFrame, 1e-9);
    EXPECT_NEAR(audio.Position(fast), 58 * kFrame, 1e-9);
    // Brings the total to 31 frames: the fast voice would be at 62/60 s and has ended, the normal
    // one is only at 31/60 s.
    audio.Advance(2 * kFrame);
    EXPECT_FALSE(audio.IsActive(fast)) << "twice as fast: done after half a second";
    EXPECT_TRUE(audio.IsActive(normal));
    // 61 frames in all, one more than the clip needs, so rounding in the summed frame times cannot
    // decide the result.
    for (int frame = 0; frame < 30; ++frame) {
        audio.Advance(kFrame);
    }
    EXPECT_FALSE(audio.IsActive(normal));
    // Playing to the end is not a stop request.
    EXPECT_TRUE(recorder.Find(AudioRequestKind::Stop).empty());
}

TEST_F(AudioSystemTest, LoopWrapsAndPausedOrStillVoicesHold) {
    VoiceId loop = audio.Play(oneSecond, {.loop = true});
    VoiceId paused = audio.Play(oneSecond, {});
    VoiceId still = audio.Play(oneSecond, {});
    audio.SetPaused(paused, true);
    audio.SetPitch(still, 0.0f);
    // A single step longer than the clip: the loop must carry the remainder over, 1.25 - 1.0 =
    // 0.25, and not restart from zero.
    audio.Advance(1.25);
    EXPECT_TRUE(audio.IsActive(loop));
    EXPECT_NEAR(audio.Position(loop), 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(audio.Position(paused), 0.0);
    EXPECT_DOUBLE_EQ(audio.Position(still), 0.0);
    // Both voices go on from 0, where they were held. Had the 1.25 s been counted against them,
    // they would have ended already.
    audio.SetPaused(paused, false);
    audio.SetPitch(still, 1.0f);
    audio.Advance(0.5);
    EXPECT_NEAR(audio.Position(paused), 0.5, 1e-9);
    EXPECT_NEAR(audio.Position(still), 0.5, 1e-9);
}

TEST_F(AudioSystemTest, RecordsEachRequestWithClipSettingsAndClock) {
    // Moves the clock before anything plays, so that a request's time (2.0 onwards) cannot be
    // mistaken for a voice's position (from 0).
    audio.Advance(2.0);
    VoiceId voice = audio.Play(oneSecond, {.volume = 0.5f, .pitch = 1.5f, .loop = true});
    audio.Advance(0.1);
    audio.SetPaused(voice, true);
    audio.SetPaused(voice, true);  // already paused: nothing new to ask
    audio.SetPaused(voice, false);
    audio.Seek(voice, 0.75);
    audio.Stop(voice);

    std::vector<AudioRequest> requests = recorder.TakeRequests();
    // Six calls after Play's start would include the repeated pause, but five requests are
    // expected in total. Stopping here on a mismatch also keeps the indexed checks below within
    // the vector.
    ASSERT_EQ(requests.size(), 5u);
    const AudioRequestKind expected[] = {AudioRequestKind::Start, AudioRequestKind::Pause,
                                         AudioRequestKind::Resume, AudioRequestKind::Seek,
                                         AudioRequestKind::Stop};
    // Every request, not just the start, carries the clip name and the voice's full settings, so a
    // single record can be read without looking back.
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].kind, expected[i]) << i;
        EXPECT_EQ(requests[i].clip, "tone");
        EXPECT_EQ(requests[i].voice, voice);
        EXPECT_FLOAT_EQ(requests[i].volume, 0.5f);
        EXPECT_FLOAT_EQ(requests[i].pitch, 1.5f);
        EXPECT_TRUE(requests[i].loop);
    }
    EXPECT_DOUBLE_EQ(requests[0].time, 2.0);
    EXPECT_NEAR(requests[1].time, 2.1, 1e-9);
    EXPECT_NEAR(requests[1].position, 0.15, 1e-9) << "0.1 s at pitch 1.5";
    EXPECT_DOUBLE_EQ(requests[3].position, 0.75);
    EXPECT_TRUE(recorder.TakeRequests().empty()) << "taken requests are not handed out twice";
    EXPECT_FALSE(audio.IsActive(voice));
}

TEST_F(AudioSystemTest, GainFollowsMasterCategoryAndMute) {
    // All three voices start before any volume changes, so the gains checked below can only be
    // right if each change is sent on to voices already playing.
    VoiceId effect = audio.Play(oneSecond, {.volume = 0.8f});
    VoiceId music = audio.Play(oneSecond, {.volume = 0.5f, .category = AudioCategory::Music});
    VoiceId loud = audio.Play(oneSecond, {.volume = 1.15f});
    audio.SetMasterVolume(0.5f);
    audio.SetCategoryVolume(AudioCategory::Music, 0.2f);
    audio.SetMuted(effect, true);

    // Returns the gain in the newest request for a voice, as later requests overwrite earlier
    // ones. The -1 start value is no valid gain, so a voice without requests fails the comparison.
    auto lastGain = [&](VoiceId voice) {
        float gain = -1.0f;
        for (const AudioRequest& request : recorder.requests()) {
            if (request.voice == voice) {
                gain = request.gain;
            }
        }
        return gain;
    };
    EXPECT_FLOAT_EQ(lastGain(effect), 0.0f);
    // Voice, category and master volumes multiply: 0.5 * 0.2 * 0.5 = 0.05.
    EXPECT_FLOAT_EQ(lastGain(music), 0.5f * 0.2f * 0.5f);
    // The voice's 1.15 is limited to 1 before the master volume applies, giving 0.5. Limiting only
    // the final product would give 0.575.
    EXPECT_FLOAT_EQ(lastGain(loud), 0.5f) << "volume above 1 is heard at full level";
    // The loud voice was played last, so the last Start request is its own.
    EXPECT_FLOAT_EQ(recorder.Find(AudioRequestKind::Start).back().volume, 1.15f)
        << "but recorded as asked";
    // Muting must not lose the voice's own volume: 0.8 * 0.5 = 0.4 comes back without setting it
    // again.
    audio.SetMuted(effect, false);
    EXPECT_FLOAT_EQ(lastGain(effect), 0.8f * 0.5f);
}

TEST_F(AudioSystemTest, MissingClipPlaysNothingAndUnknownVoicesAreIgnored) {
    // A null clip yields kNoVoice and, as the empty request list below shows, the backend never
    // hears of it.
    EXPECT_EQ(audio.Play(nullptr, {}), kNoVoice);
    audio.Stop(12345);
    audio.SetPaused(12345, true);
    audio.Seek(12345, 1.0);
    EXPECT_TRUE(recorder.requests().empty());
}

TEST(AudioSystemWorld, RunsOnUnscaledTimeSoPausedGamesKeepTheirMusic) {
    World world;
    world.AddSystem(AudioSystem::Create(AudioSystem::Output::Silent));
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_NE(audio.silentBackend(), nullptr);
    VoiceId music =
        audio.Play(MakeClip("theme", 10.0), {.loop = true, .category = AudioCategory::Music});
    // Stops game time altogether. The 60 frames must still move the music by one second, well
    // inside the 10 s clip, so no loop wrap hides the result.
    world.time().timeScale = 0.0f;
    world.StepFrames(60);
    EXPECT_NEAR(audio.Position(music), 1.0, 1e-4);
}

TEST(AudioSystemWorld, AWorldWithoutAudioGetsASilentSystemOnFirstUse) {
    World world;
    // Confirms that the world starts without an audio system, so the one found next was made by Of
    // itself. The second call must return the same object, or voices would be split between two
    // systems.
    ASSERT_EQ(world.GetSystem<AudioSystem>(), nullptr);
    AudioSystem& audio = AudioSystem::Of(world);
    EXPECT_EQ(&AudioSystem::Of(world), &audio);
    EXPECT_NE(audio.silentBackend(), nullptr);
}

}  // namespace
}  // namespace eng::test
