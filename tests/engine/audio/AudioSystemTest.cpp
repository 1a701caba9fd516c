/*
 * Checks the levels that reach the mixer and what moves voices on, by pulling frames from the
 * mixer and reading the samples. Source and group settings pass to the mixer when the engine runs
 * a frame, so a test changes a setting, runs a frame and then listens. Once a device is attached,
 * engine frames no longer advance the voices; only mixing does.
 */
#include "engine/audio/AudioSystem.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace {

// Stands for a sound card: it plays only when the test pulls frames.
class FakeDevice : public engine::AudioDevice {
public:
    // The record is the test's own vector, so it can still be read after the device is handed over
    // to the audio system.
    explicit FakeDevice(std::vector<bool>& pauses) : pauses_(pauses) {}
    void SetPaused(bool paused) override { pauses_.push_back(paused); }

private:
    std::vector<bool>& pauses_;
};

class AudioSystem : public ::testing::Test {
protected:
    AudioSystem() {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "hum";
        // A constant 0.5 at the mixer's own rate gives the same level wherever in the clip a voice
        // stands, so expected values are just 0.5 times the volumes.
        clip->sampleRate = audio.mixer().sampleRate();
        clip->SetSamples(std::vector<float>(static_cast<std::size_t>(clip->sampleRate), 0.5f));  // one second
        source.clip = clip;
    }

    float Heard() {
        std::vector<float> out(2);
        // One frame of two channels, of which the first is returned.
        audio.mixer().Mix(out.data(), 1, 2);
        return out[0];
    }

    engine::Engine engine;
    engine::AudioSystem& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine::AudioSource& source = engine.CreateObject("Speaker").AddComponent<engine::AudioSource>();
};

TEST_F(AudioSystem, VolumeAndMuteReachTheMixerOnTheNextFrame) {
    source.Play();
    EXPECT_FLOAT_EQ(Heard(), 0.5f);
    source.volume = 0.5f;
    // Still the old level, as no frame has run since the volume changed.
    EXPECT_FLOAT_EQ(Heard(), 0.5f);
    engine.RunFrame(0.01);
    EXPECT_FLOAT_EQ(Heard(), 0.25f);
    source.mute = true;
    engine.RunFrame(0.01);
    EXPECT_EQ(Heard(), 0.0f);
    // A muted voice is silent but goes on playing.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSystem, AGroupsVolumeScalesItsSourcesOnlyAndIsKeptWithinZeroToOne) {
    struct Case {
        engine::AudioGroup sourceGroup;
        float set;  // the music group's volume
        float heard;
    };
    // Music at 0.5 gives 0.5 * 0.5 = 0.25, while an effects source keeps 0.5. A volume of 3 is
    // held to 1 and -1 to 0.
    const Case cases[] = {{engine::AudioGroup::Music, 0.5f, 0.25f},
                          {engine::AudioGroup::Effects, 0.5f, 0.5f},
                          {engine::AudioGroup::Music, 3.0f, 0.5f},
                          {engine::AudioGroup::Music, -1.0f, 0.0f}};
    for (const Case& c : cases) {
        source.group = c.sourceGroup;
        audio.SetGroupVolume(engine::AudioGroup::Music, c.set);
        source.Play();
        engine.RunFrame(0.01);
        EXPECT_FLOAT_EQ(Heard(), c.heard) << c.set;
        // Ends this case's voice so that it cannot add to the next one's level.
        source.Stop();
    }
}

TEST_F(AudioSystem, AVoiceStartsWithTheLevelItsSourceHasThen) {
    source.mute = true;
    source.Play();
    // No frame has run since Play, so the mute must already have been applied when the voice
    // started.
    EXPECT_EQ(Heard(), 0.0f);
}

TEST_F(AudioSystem, WithADeviceOnlyWhatItPlaysMovesTheVoicesOn) {
    std::vector<bool> pauses;
    audio.UseDevice(std::make_unique<FakeDevice>(pauses));
    source.Play();
    // 200 frames of 0.01 s make 2 s, twice the clip's length.
    for (int i = 0; i < 200; ++i) engine.RunFrame(0.01);
    EXPECT_TRUE(source.isPlaying());

    // Two floats for each frame, so half the size is one second of frames, the whole clip.
    std::vector<float> second(static_cast<std::size_t>(audio.mixer().sampleRate()) * 2);
    audio.mixer().Mix(second.data(), second.size() / 2, 2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystem, PausingReachesTheDeviceAndANewDeviceStartsPaused) {
    std::vector<bool> first;
    audio.UseDevice(std::make_unique<FakeDevice>(first));
    audio.SetPaused(true);
    audio.SetPaused(false);
    audio.SetPaused(true);
    // The first false arrives when the device is attached; the other three follow the calls.
    EXPECT_EQ(first, (std::vector<bool>{false, true, false, true}));

    std::vector<bool> second;
    audio.UseDevice(std::make_unique<FakeDevice>(second));
    EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(AudioSystem, ASourceDestroyedBeforeItWokeFallsSilent) {
    engine::GameObject& sleeper = engine.CreateObject("Sleeper");
    sleeper.SetActive(false);
    engine::AudioSource& other = sleeper.AddComponent<engine::AudioSource>();
    other.clip = source.clip;
    // Looping keeps the voice from running out, so silence can only come from the destruction.
    other.loop = true;
    other.Play();
    engine.Destroy(sleeper);
    engine.RunFrame(0.01);  // destroyed at its end
    engine.RunFrame(0.01);
    EXPECT_EQ(Heard(), 0.0f);
}

}  // namespace
