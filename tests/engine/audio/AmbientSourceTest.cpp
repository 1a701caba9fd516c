/*
 * Checks how a looping sound placed in the scene is heard: its gain falls with distance and its
 * pan follows the side it stands on. One test asks the component for gain and pan directly; the
 * others change the scene or the sound switch, run engine frames and read what the mixer puts out,
 * which covers the path from transform to output sample.
 */
#include "engine/audio/AmbientSource.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

class AmbientSource : public ::testing::Test {
protected:
    AmbientSource() {
        // Constant samples at the mixer's own rate make the output depend on gain and pan alone,
        // not on the play position.
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = "wind";
        clip->sampleRate = audio.mixer().sampleRate();
        clip->SetSamples(std::vector<float>(1000, 0.5f));
        place.clip = clip;
        place.volume = 0.8f;
        place.reach = 40.0f;
        place.panWidth = 10.0f;
    }

    // Left and right of the next output frame, once what the frame set has reached the mixer.
    std::pair<float, float> Heard() {
        engine.RunFrame(0.0);
        engine.RunFrame(0.0);
        std::vector<float> out(2);
        audio.mixer().Mix(out.data(), 1, 2);
        return {out[0], out[1]};
    }

    // The engine comes first because the references below are initialised from it, in this order,
    // before the constructor body uses them.
    engine::Engine engine;
    engine::AudioSystem& audio = engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine::GameObject& ears = engine.CreateObject("Camera");
    engine::AudioListener& listener = ears.AddComponent<engine::AudioListener>();
    engine::GameObject& spot = engine.CreateObject("Bridge");
    engine::AmbientSource& place = spot.AddComponent<engine::AmbientSource>();
};

TEST_F(AmbientSource, IsHeardFromTheSideItStandsOnLouderWhenNear) {
    struct Case {
        glm::vec3 at;  // from the listener, which looks along +z with +x on its right
        float gain, pan;
    };
    // Gain is the volume times the square of (1 - distance / 40); pan is the sideways offset over
    // 10, held to -1..1. At x = 20 that gives 0.8 * 0.5 * 0.5 = 0.2 and a pan of 2 cut to 1. At z
    // = 100 the falloff has to stop at 0 before squaring, since -1.5 squared would be loud.
    const std::vector<Case> cases = {
        {{0, 0, 0}, 0.8f, 0.0f},    {{-5, 0, 0}, 0.8f * 0.875f * 0.875f, -0.5f}, {{20, 0, 0}, 0.8f * 0.25f, 1.0f},
        {{0, 0, 20}, 0.2f, 0.0f},   {{0, 0, -40}, 0.0f, 0.0f},                   {{0, 0, 100}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.z);
        spot.transform().SetPosition(c.at);
        const engine::AmbientSource::Heard heard = place.HeardFrom(glm::vec3(0.0f), {1, 0, 0});
        EXPECT_NEAR(heard.gain, c.gain, 1e-5f);
        EXPECT_NEAR(heard.pan, c.pan, 1e-5f);
    }
}

TEST_F(AmbientSource, PlaysOnlyWhileTheListenerIsWithinReachPannedThroughTheMixer) {
    spot.transform().SetPosition({0.0f, 0.0f, 100.0f});
    EXPECT_EQ(Heard(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(audio.played().StartsOf("wind"), 0u);

    spot.transform().SetPosition({-20.0f, 0.0f, 0.0f});  // half its reach away, far on the left
    const auto [left, right] = Heard();
    EXPECT_NEAR(left, 0.5f * 0.8f * 0.25f, 1e-4f);
    EXPECT_NEAR(right, 0.0f, 1e-6f);
    EXPECT_EQ(audio.played().StartsOf("wind"), 1u);

    // The listener turned about: the same place is now on its right.
    ears.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    // The listener's right is now -x, so the offset of -20 counts as +20 and the pan goes from -1
    // to 1.
    const auto [turnedLeft, turnedRight] = Heard();
    EXPECT_NEAR(turnedLeft, 0.0f, 1e-6f);
    EXPECT_NEAR(turnedRight, 0.5f * 0.8f * 0.25f, 1e-4f);

    ears.transform().SetPosition({0.0f, 0.0f, 500.0f});
    EXPECT_EQ(Heard(), std::make_pair(0.0f, 0.0f));
    EXPECT_EQ(audio.played().StartsOf("wind"), 1u) << "it loops once started, never starts again while heard";
}

TEST_F(AmbientSource, FallsSilentWithTheSoundSwitchNoListenerOrWhenSwitchedOff) {
    spot.transform().SetPosition({0.0f, 0.0f, 5.0f});
    ASSERT_GT(Heard().first, 0.0f);

    // Sound is confirmed to be back before the next switch is tried, so each silence has a single
    // cause.
    audio.SetMuted(true);
    EXPECT_EQ(Heard(), std::make_pair(0.0f, 0.0f));
    audio.SetMuted(false);
    ASSERT_GT(Heard().first, 0.0f);

    listener.SetEnabled(false);
    EXPECT_EQ(Heard(), std::make_pair(0.0f, 0.0f));
    listener.SetEnabled(true);
    ASSERT_GT(Heard().first, 0.0f);

    spot.SetActive(false);
    EXPECT_EQ(Heard(), std::make_pair(0.0f, 0.0f));
}

}  // namespace
