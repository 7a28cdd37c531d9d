/*
 * Plays small hand-made clips through a VoiceMixer and compares the mixed samples with sums worked
 * out by hand. Voices are started under an id, and each Mix call moves them on, so consecutive
 * calls on one mixer hear consecutive parts of a clip. The tests cover volumes, limiting, ending
 * and looping, restarting an id, and changes of rate and channel count.
 */
#include "apps/railfill/platform/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rf {
namespace {

std::shared_ptr<AudioClip> Clip(std::vector<float> samples, int rate = 8000, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = "clip";
    c->frequency = rate;
    c->channels = channels;
    // Samples are interleaved: two values with two channels make one frame.
    c->samples = std::move(samples);
    return c;
}

std::vector<float> Mix(VoiceMixer& m, int frames) {
    // The buffer starts at -9, a value no test expects, so a sample the mixer leaves unwritten
    // shows up.
    std::vector<float> out(static_cast<size_t>(frames) * m.Channels(), -9.f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, VoiceVolumeAndMasterVolumeScaleEveryChannel) {
    VoiceMixer m(8000, 2);
    // Four frames outlast the three one-frame mixes below, so the voice does not run out midway.
    m.Play(1, Clip({0.5f, 0.5f, 0.5f, 0.5f}), 0.5f, false);
    EXPECT_EQ(Mix(m, 1), (std::vector<float>{0.25f, 0.25f}));
    m.SetMasterVolume(0);
    EXPECT_EQ(Mix(m, 1), (std::vector<float>{0, 0}));
    // The master volume reaches a voice already playing, in both directions.
    m.SetMasterVolume(1);
    m.SetVolume(1, 1);
    EXPECT_EQ(Mix(m, 1), (std::vector<float>{0.5f, 0.5f}));
}

TEST(VoiceMixer, VoicesAddUpAndLoudSumsAreLimited) {
    VoiceMixer m(8000, 1);
    m.Play(1, Clip({0.25f, 0.75f}), 1, false);
    m.Play(2, Clip({0.25f, 0.75f}), 1, false);
    // The second frame adds up to 1.5 and is held at 1.
    EXPECT_EQ(Mix(m, 2), (std::vector<float>{0.5f, 1.f}));
}

TEST(VoiceMixer, ClipsEndOrLoopAndStoppedOrRestartedVoicesAreReplaced) {
    VoiceMixer m(8000, 1);
    m.Play(1, Clip({0.1f, 0.2f}), 1, false);
    m.Play(2, Clip({0.5f, -0.5f}), 1, true);
    // Frame 0 is 0.1 + 0.5 and frame 1 is 0.2 - 0.5; from then on the loop is heard alone.
    std::vector<float> out = Mix(m, 5);
    EXPECT_FLOAT_EQ(out[0], 0.6f);
    EXPECT_FLOAT_EQ(out[1], -0.3f);
    // The one-shot has ended; the loop wraps round.
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[3], -0.5f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_EQ(m.ActiveVoices(), 1);

    m.Play(2, Clip({0.3f}), 1, false);  // the same id starts over with the new clip
    EXPECT_EQ(Mix(m, 2), (std::vector<float>{0.3f, 0}));
    m.Play(3, Clip({0.4f, 0.4f}), 1, true);
    m.Stop(3);
    EXPECT_EQ(Mix(m, 1), (std::vector<float>{0}));
    EXPECT_EQ(m.ActiveVoices(), 0);
}

TEST(VoiceMixer, ClipsAtAnotherRateKeepTheirLengthAndStereoClipsKeepTheirSides) {
    VoiceMixer slow(16000, 1);
    // At twice the clip's rate each output frame moves half a clip frame: 0, 0.5, 1, 1.5, 2, 2.5.
    // The seventh lies past the end, so the voice is gone afterwards.
    slow.Play(1, Clip({0, 1, 0}, 8000), 1, false);
    std::vector<float> out = Mix(slow, 7);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 0.5f);  // halfway between two clip frames
    EXPECT_FLOAT_EQ(out[2], 1);
    EXPECT_FLOAT_EQ(out[4], 0);
    EXPECT_FLOAT_EQ(out[6], 0);  // three clip frames last six output frames
    EXPECT_EQ(slow.ActiveVoices(), 0);

    VoiceMixer stereo(8000, 2);
    stereo.Play(1, Clip({0.2f, -0.4f}, 8000, 2), 1, false);
    EXPECT_EQ(Mix(stereo, 1), (std::vector<float>{0.2f, -0.4f}));
    VoiceMixer mono(8000, 1);
    mono.Play(1, Clip({0.2f, -0.4f}, 8000, 2), 1, false);
    // One output channel gets the mean of both sides: (0.2 - 0.4) / 2.
    EXPECT_FLOAT_EQ(Mix(mono, 1)[0], -0.1f);
}

}  // namespace
}  // namespace rf
