/*
 * Plays clips with known samples through engine::Mixer and compares the floats it writes with
 * values worked out by hand. A test starts voices under a source number, pulls frames with Mix or
 * skips them with Advance, then reads the output or asks IsPlaying. Voices keep their position
 * between calls, so each Mix in a test continues where the one before stopped, and the order of
 * calls is part of what is checked.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A clip whose samples all hold one value, at the mixer's rate so one frame is one sample.
engine::AudioClipPtr Flat(float value, std::size_t samples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "flat";
    clip->sampleRate = 8000;
    clip->SetSamples(std::vector<float>(samples, value));
    return clip;
}

// A ramp's step, which a 16-bit sample holds exactly.
constexpr float kStep = 1.0f / 128.0f;

// A clip counting 0, 1, 2, ... steps, so the output tells where a voice is.
engine::AudioClipPtr Ramp(std::size_t samples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "ramp";
    clip->sampleRate = 8000;
    std::vector<float> values;
    for (std::size_t i = 0; i < samples; ++i) values.push_back(kStep * static_cast<float>(i));
    clip->SetSamples(values);
    return clip;
}

// The fixture shares its name with the class it tests, so the tests write engine::Mixer when they
// mean the real one.
class Mixer : public ::testing::Test {
protected:
    std::vector<float> Mix(std::size_t frames, int channels = 1) {
        // The buffer starts at 99, which no test expects, so a sample the mixer fails to write
        // shows up even where silence is expected.
        std::vector<float> out(frames * static_cast<std::size_t>(channels), 99.0f);
        mixer.Mix(out.data(), frames, channels);
        return out;
    }

    engine::Mixer mixer{8000};
};

TEST_F(Mixer, GainIsSourceVolumeTimesVoiceScaleOnEveryChannel) {
    struct Case {
        float volume;
        float scale;
        float expected;
    };
    for (const Case c : {Case{1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{0.5f, 0.5f, 0.125f}, Case{0.0f, 1.0f, 0.0f}}) {
        // Ends the voice of the case before, which has played only 4 of its 100 samples, so that
        // one voice alone is heard. In the first case nothing is playing yet.
        mixer.StopAll(1);
        mixer.Start(1, Flat(0.5f, 100), {c.volume, false}, c.scale, false, false);
        for (float sample : Mix(4, 2)) EXPECT_FLOAT_EQ(sample, c.expected) << c.volume << " x " << c.scale;
    }
}

TEST_F(Mixer, LevelChangesReachOnlyTheirSource) {
    mixer.Start(1, Flat(0.25f, 100), {}, 1.0f, false, false);
    mixer.Start(2, Flat(0.125f, 100), {}, 1.0f, false, false);
    // Source 1 falls to 0.25 x 0.5 = 0.125, and with 0.125 from source 2 the sum is 0.25. Were
    // both halved it would be 0.1875.
    mixer.SetLevel(1, {0.5f, false});
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
}

TEST_F(Mixer, MutedVoicesAreSilentButKeepTheirPlace) {
    mixer.Start(1, Ramp(100), {1.0f, true}, 1.0f, false, false);
    for (float sample : Mix(10)) EXPECT_EQ(sample, 0.0f);
    mixer.SetLevel(1, {1.0f, false});
    // The ten muted frames used up samples 0 to 9, so the first audible one is sample 10.
    EXPECT_FLOAT_EQ(Mix(1)[0], 10 * kStep);

    // Eleven of the 100 samples are gone by now. The 89 that remain are played muted, which must
    // still bring the voice to its end.
    mixer.SetLevel(1, {1.0f, true});
    Mix(89);  // the 100th sample was the last
    EXPECT_FALSE(mixer.IsPlaying(1));
}

TEST_F(Mixer, ALoopWrapsToItsStartAndAClipThatDoesNotLoopEnds) {
    mixer.Start(1, Ramp(4), {}, 1.0f, true, false);
    mixer.Start(2, Ramp(4), {}, 1.0f, false, false);
    const std::vector<float> out = Mix(6);
    // Frames 0 to 3 hold both voices, so each step counts twice. From frame 4 only the looping
    // voice is left, back at samples 0 and 1.
    const std::vector<float> both = {0, 2, 4, 6, 0, 1};  // steps; the second voice has stopped at 4
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], both[i] * kStep) << "frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(1));
    EXPECT_FALSE(mixer.IsPlaying(2));
}

TEST_F(Mixer, AdvanceMovesVoicesOnLikeMixing) {
    mixer.Start(1, Ramp(10), {}, 1.0f, true, false);
    mixer.Start(2, Ramp(10), {}, 1.0f, false, false);
    // Thirteen frames are three more than the clip holds: the loop lands on sample 13 - 10 = 3 and
    // the other voice is over.
    mixer.Advance(13);
    EXPECT_FALSE(mixer.IsPlaying(2));
    EXPECT_FLOAT_EQ(Mix(1)[0], 3 * kStep);
}

TEST_F(Mixer, AClipAtAnotherRateKeepsItsDuration) {
    const auto clip = Flat(0.5f, 4000);  // half a second at 8 kHz
    engine::Mixer fast(16000);
    fast.Start(1, clip, {}, 1.0f, false, false);
    // Half a second is 8000 frames at 16 kHz, so after 7999 the voice has one frame left and the
    // next call ends it.
    fast.Advance(7999);
    EXPECT_TRUE(fast.IsPlaying(1));
    fast.Advance(1);
    EXPECT_FALSE(fast.IsPlaying(1));
}

TEST_F(Mixer, OverlappingOneShotsSumAndLoudSumsStayInsideFullScale) {
    // The last argument makes these one-shots, which play beside each other on one source instead
    // of taking its single main place.
    mixer.Start(1, Flat(0.125f, 100), {}, 1.0f, false, true);
    mixer.Start(1, Flat(0.375f, 100), {}, 1.0f, false, true);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.5f);

    // Six voices at -0.9 and the two still playing add up to -5.4 + 0.5 = -4.9, far outside the
    // range, yet the output has to stay at or above -1.
    for (int i = 0; i < 6; ++i) mixer.Start(1, Flat(-0.9f, 100), {}, 1.0f, false, true);
    const float loud = Mix(1)[0];
    EXPECT_LT(loud, -0.95f);
    EXPECT_GE(loud, -1.0f);
}

TEST_F(Mixer, TheLimiterBendsWithoutAStepAndKeepsItsOrder) {
    float previous = engine::Mixer::Limit(0.0f);
    // Walks the curve in steps of 0.001. The output may never fall, and may rise by at most 0.0011
    // a step, which leaves a little room for float rounding.
    for (float x = 0.001f; x < 8.0f; x += 0.001f) {
        const float y = engine::Mixer::Limit(x);
        EXPECT_GE(y, previous) << x;
        EXPECT_LE(y - previous, 0.0011f) << x;  // never steeper than the signal itself
        EXPECT_LE(y, 1.0f) << x;
        EXPECT_FLOAT_EQ(engine::Mixer::Limit(-x), -y) << x;
        previous = y;
    }
    // The knee itself must come through unchanged, so the bent part joins the straight part
    // without a jump.
    EXPECT_FLOAT_EQ(engine::Mixer::Limit(engine::Mixer::kKnee), engine::Mixer::kKnee);
}

TEST_F(Mixer, PausedIsSilentAndEveryVoiceStandsStill) {
    mixer.Start(1, Ramp(10), {}, 1.0f, false, false);
    Mix(3);
    mixer.SetPaused(true);
    // Mixing 20 frames and advancing 50 would each run past the ten-sample clip. That the voice
    // still plays, and goes on at sample 3, shows that neither call moved it.
    for (float sample : Mix(20)) EXPECT_EQ(sample, 0.0f);
    mixer.Advance(50);
    EXPECT_TRUE(mixer.IsPlaying(1));
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(Mix(1)[0], 3 * kStep);
}

TEST_F(Mixer, StopMainKeepsTheOneShotsOfTheSourceAndStopAllEndsThem) {
    mixer.Start(1, Flat(0.5f, 100), {}, 1.0f, true, false);
    mixer.Start(1, Flat(0.125f, 100), {}, 1.0f, false, true);
    mixer.Start(2, Flat(0.25f, 100), {}, 1.0f, true, false);
    // Removes only the looping 0.5, so 0.125 from the one-shot and 0.25 from source 2 remain.
    // StopAll then takes the one-shot too.
    mixer.StopMain(1);
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.375f);
    mixer.StopAll(1);
    EXPECT_FALSE(mixer.IsPlaying(1));
    EXPECT_FLOAT_EQ(Mix(1)[0], 0.25f);
}

TEST_F(Mixer, PanSplitsAVoiceBetweenLeftAndRightAndOneChannelHearsItWhole) {
    struct Case {
        float pan;
        float left, right;  // gains
    };
    // Left gain at pan 0.5, about 0.541. Pan -1 to 1 maps to an angle from 0 to a quarter turn, so
    // 0.5 gives 3/8 pi; the factor of root two makes the centre 1. The right side would be about
    // 1.307 and is held at 1.
    const float quarter = std::numbers::sqrt2_v<float> * std::cos(3.0f * std::numbers::pi_v<float> / 8.0f);
    // Pans beyond -1 and 1 count as the nearest end, and one that is not a number counts as the
    // centre.
    const std::vector<Case> cases = {
        {0.0f, 1.0f, 1.0f},     {-1.0f, 1.0f, 0.0f},    {1.0f, 0.0f, 1.0f},
        {0.5f, quarter, 1.0f},  {-0.5f, 1.0f, quarter}, {4.0f, 0.0f, 1.0f},
        {-9.0f, 1.0f, 0.0f},    {std::nanf(""), 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        mixer.StopAll(1);
        mixer.Start(1, Flat(0.5f, 100), {0.5f, false, c.pan}, 1.0f, false, false);
        // A sample of 0.5 at volume 0.5 gives the 0.25 used below. The clip is flat, so the three
        // mixes can take successive frames and still compare alike.
        const std::vector<float> stereo = Mix(1, 2);
        EXPECT_NEAR(stereo[0], 0.25f * c.left, 1e-6f);
        EXPECT_NEAR(stereo[1], 0.25f * c.right, 1e-6f);
        // Further channels get the middle of the two.
        const std::vector<float> four = Mix(1, 4);
        EXPECT_NEAR(four[0], 0.25f * c.left, 1e-6f);
        EXPECT_NEAR(four[1], 0.25f * c.right, 1e-6f);
        EXPECT_NEAR(four[2], 0.125f * (c.left + c.right), 1e-6f);
        EXPECT_NEAR(four[3], 0.125f * (c.left + c.right), 1e-6f);
        EXPECT_FLOAT_EQ(Mix(1, 1)[0], 0.25f);
    }
}

TEST_F(Mixer, VoicesPannedApartStayOnTheirOwnSides) {
    mixer.Start(1, Flat(0.25f, 100), {1.0f, false, -1.0f}, 1.0f, false, false);
    mixer.Start(2, Flat(0.125f, 100), {1.0f, false, 1.0f}, 1.0f, false, false);
    const std::vector<float> out = Mix(3, 2);
    for (std::size_t f = 0; f < 3; ++f) {
        EXPECT_FLOAT_EQ(out[2 * f], 0.25f);
        EXPECT_FLOAT_EQ(out[2 * f + 1], 0.125f);
    }
    // The new pan reaches a voice that is already playing: the left side now holds 0.25 + 0.125.
    mixer.SetLevel(2, {1.0f, false, -1.0f});
    EXPECT_FLOAT_EQ(Mix(1, 2)[0], 0.375f);
}

TEST(AudioClip, KeepsSamplesInSixteenBitsAndClipsLoudOnes) {
    struct Case {
        float given;
        float kept;
    };
    // One step of a stored sample. Full scale upwards ends one step below 1, while -1 is kept
    // exactly, and values between two steps go to the nearer one.
    const float lsb = 1.0f / engine::AudioClip::kFullScale;
    const std::vector<Case> cases = {
        {0.0f, 0.0f},      {0.5f, 0.5f},         {-0.25f, -0.25f},  {-1.0f, -1.0f},   {0.3f, 0.3f},
        {1.0f, 1.0f - lsb}, {3.0f, 1.0f - lsb},  {-7.0f, -1.0f},    {0.4f * lsb, 0.0f}, {0.6f * lsb, lsb},
    };
    std::vector<float> given;
    for (const Case& c : cases) given.push_back(c.given);
    engine::AudioClip clip;
    clip.SetSamples(given);
    ASSERT_EQ(clip.samples.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Half a step is tight enough to tell rounding from cutting off: 0.6 of a step stored as 0
        // would miss by a whole one.
        EXPECT_NEAR(clip.Sample(i), cases[i].kept, lsb / 2) << cases[i].given;
    }
    EXPECT_THROW(clip.Sample(cases.size()), std::out_of_range);
}

}  // namespace
