/*
 * Exercises MixerBackend against SDL_mixer and the PCM conversion functions on their own. The
 * fixture opens a real backend, tests start voices under ids they pick themselves, and the outcome
 * is read back through SDL_mixer's own channel calls, so the backend's bookkeeping is checked
 * against what the mixer does. Only the test that creates whole AudioSystems lets go of the
 * fixture's backend.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioTestClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/PcmConversion.h"

namespace eng::test {
namespace {

// Runs against SDL's dummy audio driver: the mixer really mixes, but nothing reaches speakers.
class MixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Open, since SDL picks its driver when audio is initialised. The
        // last argument overrides a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        mixer = MixerBackend::Open(error);
        if (!mixer) {
            // Skipping in SetUp also keeps the test body from running, so tests may use the mixer
            // without a null check.
            GTEST_SKIP() << "no audio driver here: " << error;
        }
    }

    std::unique_ptr<MixerBackend> mixer;
    AudioClipPtr clip = MakeClip("tone", 1.0);
};

TEST_F(MixerBackendTest, VoicesGetChannelsAndFollowPauseAndStop) {
    mixer->Start(1, clip, VoiceMix{}, 0.0);
    int channel = mixer->ChannelOf(1);
    ASSERT_GE(channel, MixerBackend::kMusicChannels) << "effects stay off the music channels";
    EXPECT_NE(Mix_Playing(channel), 0);
    mixer->SetVolume(1, 1.0f, 0.5f);
    // A volume of -1 asks SDL_mixer for the current value without changing it. Gain 0.5 is half of
    // MIX_MAX_VOLUME.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    mixer->SetPaused(1, true, 0.0);
    EXPECT_NE(Mix_Paused(channel), 0);
    mixer->SetPaused(1, false, 0.0);
    EXPECT_EQ(Mix_Paused(channel), 0);
    mixer->SetPitch(1, 0.0f, 0.0);
    EXPECT_NE(Mix_Paused(channel), 0) << "pitch 0 holds the sound";
    mixer->SetPitch(1, 1.0f, 0.0);
    EXPECT_EQ(Mix_Paused(channel), 0);
    mixer->Stop(1);
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(mixer->ChannelOf(1), -1);
}

TEST_F(MixerBackendTest, MusicUsesItsOwnChannelsAndManyEffectsGrowThePool) {
    VoiceMix music;
    music.category = AudioCategory::Music;
    mixer->Start(1, clip, music, 0.0);
    EXPECT_LT(mixer->ChannelOf(1), MixerBackend::kMusicChannels);
    // Starts as many effects as there were channels at first. Since some of those are kept for
    // music, the effects cannot all fit and the pool has to grow.
    for (VoiceId voice = 2; voice < 2 + MixerBackend::kInitialChannels; ++voice) {
        mixer->Start(voice, clip, VoiceMix{}, 0.0);
        EXPECT_GE(mixer->ChannelOf(voice), 0) << voice;
    }
    // Passing -1 only returns the channel count and allocates nothing.
    EXPECT_GT(Mix_AllocateChannels(-1), MixerBackend::kInitialChannels);
}

TEST_F(MixerBackendTest, StoppingAVoiceDoesNotSilenceTheVoiceThatReusedItsChannel) {
    mixer->Start(1, clip, VoiceMix{}, 0.0);
    int channel = mixer->ChannelOf(1);
    Mix_HaltChannel(channel);  // the device finished it a moment before the engine's clock did
    mixer->Start(2, clip, VoiceMix{}, 0.0);
    // The case depends on voice 2 landing on the freed channel. Without that the checks below
    // would prove nothing.
    ASSERT_EQ(mixer->ChannelOf(2), channel);
    // This late stop must see that the channel now belongs to voice 2 and leave it playing.
    mixer->Stop(1);
    EXPECT_NE(Mix_Playing(channel), 0);
    EXPECT_EQ(mixer->ChannelOf(2), channel);
}

TEST_F(MixerBackendTest, AudioSystemOpensTheDeviceWhenAskedAndOnlyOnce) {
    // Only one device backend can be open at a time, so the fixture's must be released first. For
    // the same reason the first system stays alive while the second is created.
    mixer.reset();
    auto device = AudioSystem::Create(AudioSystem::Output::Device);
    EXPECT_EQ(device->silentBackend(), nullptr);
    EXPECT_EQ(device->backend().name(), "sdl_mixer");
    auto second = AudioSystem::Create(AudioSystem::Output::Device);
    EXPECT_NE(second->silentBackend(), nullptr) << "a second device falls back to silence";
}

TEST(PcmConversion, PitchResamplingShortensAndInterpolates) {
    std::vector<int16_t> ramp{0, 100, 200, 300, 400, 500, 600, 700};
    // Pitch 2 takes every second sample, halving eight samples to four.
    EXPECT_EQ(ResampleForPitch(ramp, 2.0), (std::vector<int16_t>{0, 200, 400, 600}));
    std::vector<int16_t> slower = ResampleForPitch(ramp, 0.5);
    ASSERT_EQ(slower.size(), 16u);
    // At pitch 0.5 output sample i reads input position i / 2: sample 1 lies between 0 and 100,
    // sample 5 between 200 and 300.
    EXPECT_EQ(slower[1], 50);
    EXPECT_EQ(slower[5], 250);
    EXPECT_TRUE(ResampleForPitch(ramp, 0.0).empty());
}

TEST(PcmConversion, MonoBecomesInterleavedStereoForTheDevice) {
    DeviceFormat stereo;  // 44.1 kHz, signed 16-bit, two channels
    std::string error;
    std::vector<uint8_t> bytes = ConvertForDevice({1000, -1000}, 44100, stereo, error);
    // Two mono samples become two frames of two channels at two bytes each, 8 bytes.
    ASSERT_EQ(bytes.size(), 8u) << error;
    const auto* frames = reinterpret_cast<const int16_t*>(bytes.data());
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(frames[2], frames[3]);
    // Tests only the sign of each frame, so the conversion may change the level slightly but not
    // swap or invert samples.
    EXPECT_GT(frames[0], 0);
    EXPECT_LT(frames[2], 0);
}

}  // namespace
}  // namespace eng::test
