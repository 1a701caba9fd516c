/*
 * Checks when a source counts as playing: through a clip's length, in a loop, with overlapping
 * one-shots and while paused. No audio device is attached, so the frames run by the engine are
 * what move the voices on. The clips hold silence because only timing and the record of played
 * clips are checked.
 */
#include "engine/audio/AudioSource.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

engine::AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    // At 1000 samples a second, a 0.2 s clip has 200 samples.
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void RunSeconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 0.29 * 100 comes out just under 29 and would
        // otherwise be cut to 28.
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) engine.RunFrame(0.01);
    }
    // Declared first because the two references below are initialised from it, in order of
    // declaration.
    engine::Engine engine;
    engine::AudioSystem& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine::AudioSource& source = engine.CreateObject("Speaker").AddComponent<engine::AudioSource>();
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthAndALoopUntilStopped) {
    source.clip = Clip("blip", 0.2f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    RunSeconds(0.3);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.Play();
    RunSeconds(1.0);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopSilencesThemAll) {
    source.PlayOneShot(Clip("a", 1.0f));
    source.PlayOneShot(Clip("b", 1.0f));
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Stopping does not erase the record of what was started.
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "a");
    EXPECT_EQ(audio.played()[1].clip, "b");
    EXPECT_EQ(audio.played()[1].source, "Speaker");
}

TEST_F(AudioSourceTest, VoicesStandStillWhilePaused) {
    source.clip = Clip("music", 0.2f);
    source.Play();
    audio.SetPaused(true);
    // Well past the clip's 0.2 s, so a voice that moved on while paused would have ended.
    RunSeconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    audio.SetPaused(false);
    RunSeconds(0.3);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
