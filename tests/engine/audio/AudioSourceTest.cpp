/*
 * Checks when a source counts as playing and what the audio system records of the sounds it
 * starts. Clips of a chosen length are played, engine frames move time on, and the tests then look
 * at isPlaying() or the play record. No mixed output is read, so the clips can be all zeros.
 */
#include "engine/audio/AudioSource.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

engine::AudioClipPtr Clip(const char* name, float seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void RunSeconds(double s) {
        // Adding 0.5 rounds to the nearest frame count, so a product just under a whole number
        // does not lose a frame; 0.3 s gives 30 frames.
        for (int i = 0; i < static_cast<int>(s * 100 + 0.5); ++i) engine.RunFrame(0.01);
    }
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
    // Five lengths of the 0.2 s clip, so only looping can keep it playing.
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
    // No frame has run here: a start is recorded at the call itself, and Stop() does not take it
    // out again.
    const auto& played = audio.played().recent();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "a");
    EXPECT_EQ(played[1].clip, "b");
    EXPECT_EQ(played[1].source, "Speaker");
}

// A long game starts sounds without end; the record of them keeps the latest and a count.
TEST_F(AudioSourceTest, TheRecordOfStartedSoundsStaysBoundedAndCountsEveryStart) {
    const engine::AudioClipPtr coin = Clip("coin", 0.01f);
    const engine::AudioClipPtr jump = Clip("jump", 0.01f);
    constexpr int kStarts = 3 * static_cast<int>(engine::PlayRecord::kKept);
    for (int i = 0; i < kStarts; ++i) source.PlayOneShot(i % 3 == 0 ? jump : coin);
    source.clip = Clip("music", 1.0f);
    source.Play();

    const engine::PlayRecord& record = audio.played();
    ASSERT_EQ(record.recent().size(), engine::PlayRecord::kKept);
    EXPECT_EQ(record.recent().back().clip, "music");
    EXPECT_FALSE(record.recent().back().oneShot);
    // With the music there are 3 * kKept + 1 starts, so the oldest one kept has index 2 * kKept +
    // 1. It is a coin unless that index divides by 3: a kKept of 8 gives 17, a coin, but 7 would
    // give 15, a jump. Mind this when changing kKept.
    EXPECT_EQ(record.recent().front().clip, "coin") << "the oldest kept start is the last but kKept";
    EXPECT_EQ(record.StartsOf("jump"), static_cast<std::uint64_t>(kStarts / 3));
    EXPECT_EQ(record.StartsOf("coin"), static_cast<std::uint64_t>(kStarts - kStarts / 3));
    EXPECT_EQ(record.StartsOf("music"), 1u);
    EXPECT_EQ(record.StartsOf("never"), 0u);
    EXPECT_EQ(record.total(), static_cast<std::uint64_t>(kStarts + 1));
    EXPECT_EQ(record.starts().size(), 3u);
}

TEST_F(AudioSourceTest, VoicesStandStillWhilePaused) {
    source.clip = Clip("music", 0.2f);
    source.Play();
    audio.SetPaused(true);
    // Longer than the whole clip, so it would have ended if paused time counted.
    RunSeconds(0.5);
    EXPECT_TRUE(source.isPlaying());
    audio.SetPaused(false);
    RunSeconds(0.3);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace
