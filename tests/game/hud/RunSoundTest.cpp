#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/SoundManager.h"
#include "tests/game/hud/HudFixture.h"

namespace {

// The run's sound as a speaker pair would get it from the mixer.
class RunSound : public HudFixture {
protected:
    struct Stereo {
        double left = 0.0, right = 0.0;  // energy
        float peak = 0.0f;
    };
    // The next `frames` output frames, stereo.
    Stereo Listen(std::size_t frames) {
        std::vector<float> out(2 * frames);
        audio->mixer().Mix(out.data(), frames, 2);
        Stereo heard;
        for (std::size_t f = 0; f < frames; ++f) {
            heard.left += out[2 * f] * out[2 * f];
            heard.right += out[2 * f + 1] * out[2 * f + 1];
            heard.peak = std::max({heard.peak, std::abs(out[2 * f]), std::abs(out[2 * f + 1])});
        }
        return heard;
    }
    SoundManager& sound() { return *SoundManager::Instance(); }
    float Layer(std::size_t i) { return sound().runLayers->layers.at(i).source->volume; }

    static constexpr std::size_t kFrame = 735;  // a 60th of a second at 44.1 kHz
};

TEST_F(RunSound, WithTheSwitchOffAWholeRunIsSilentItsMusicEffectsAndLayersToo) {
    ASSERT_TRUE(Press("SoundButton"));
    ASSERT_EQ(GameManager::Instance()->gameStats->IsSoundOn(), "False");
    // Past the lessons, whose slow cues hold the run back, on a track that ends no run.
    prefs.SetInt("Tutorial", 1);
    PlayerCollisionDetector::hurdlesIgnored = true;
    BeginRun();
    RunUntilPlaying();
    const std::uint64_t before = audio->played().total();
    float loudest = 0.0f;
    for (int second = 0; second < 10; ++second) {
        (runner().*(second % 2 == 0 ? &PlayerScript::LeftSwiped : &PlayerScript::RightSwiped))();
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 30) runner().UpSwiped();
            RunFrames(1);
            loudest = std::max(loudest, Listen(kFrame).peak);
        }
    }
    EXPECT_EQ(loudest, 0.0f);
    EXPECT_TRUE(sound().mainMenu->isPlaying()) << "the run's music plays, unheard";
    EXPECT_GT(Layer(0), 0.0f) << "the backbeat has joined, unheard";
    EXPECT_GE(TimesPlayed("_jumpSound"), 10);
    EXPECT_GT(audio->played().total(), before);

    sound().ApplySoundSetting(true);
    RunFrames(1);
    EXPECT_GT(Listen(kFrame).peak, 0.01f) << "and switched on again it is heard";
}

// A sound device plays what the mixer holds as soon as a voice starts, so music started in
// the first frame of a scene must already be silent when the switch is stored off.
TEST_F(RunSound, StoredOffTheFirstFrameOfTheSceneIsSilentToo) {
    prefs.SetString("issoundon", "False");
    engine.LoadSceneNow("Game");
    RunFrames(1);
    ASSERT_GT(audio->played().total(), 0u) << "the menu's music started";
    EXPECT_EQ(Listen(kFrame).peak, 0.0f);
    BeginRun();
    EXPECT_EQ(Listen(kFrame).peak, 0.0f) << "nor when the run's music starts";
}

TEST_F(RunSound, EffectsComeFromTheSideOfTheRunnersLane) {
    BeginRun();
    RunUntilPlaying();
    struct Case {
        const char* lane;
        void (PlayerScript::*swipe)();
        int side;  // -1 louder on the left, 0 the same on both, 1 louder on the right
    };
    const Case cases[] = {{"left", &PlayerScript::LeftSwiped, -1},
                          {"middle", &PlayerScript::RightSwiped, 0},
                          {"right", &PlayerScript::RightSwiped, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lane);
        (runner().*c.swipe)();
        RunSeconds(0.8);  // across and settled
        Listen(44100);    // what the lane change and the music started so far has sounded
        runner().UpSwiped();
        RunFrames(1);
        const Stereo heard = Listen(4000);
        ASSERT_GT(heard.peak, 0.01f);
        const double tilt = (heard.right - heard.left) / (heard.right + heard.left);
        if (c.side == 0) {
            // The tutorial track's tunnels ring from their middle, a hair off the camera's line.
            EXPECT_NEAR(tilt, 0.0, 1e-3);
        } else {
            EXPECT_GT(tilt * c.side, 0.1);
        }
        RunSeconds(1.0);  // landed
    }
}

TEST_F(RunSound, OutsideARunEffectsSoundFromTheMiddle) {
    BeginRun();
    RunUntilPlaying();
    runner().LeftSwiped();
    RunSeconds(0.8);
    ASSERT_LT(sound().oneshot->panStereo, -0.4f);
    Game::gameState = Game::GameState::GameOver;
    RunFrames(1);
    EXPECT_EQ(sound().oneshot->panStereo, 0.0f);
}

TEST_F(RunSound, LayersJoinTheMusicAsTheRunGoesOnAndStopWithIt) {
    BeginRun();
    RunUntilPlaying();
    for (const auto& layer : sound().runLayers->layers) EXPECT_TRUE(layer.source->isPlaying());
    EXPECT_EQ(Layer(0), 0.0f);
    while (runner().transform().position().z < 150.0f + MusicLayers::kSwell) RunFrames(1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Layer(0), sound().mainMenu->volume);
    EXPECT_EQ(Layer(1), 0.0f) << "the tune joins later";

    sound().mainMenu->volume = 0.5f;  // a caller turns the music down: the layers follow
    RunFrames(1);
    EXPECT_FLOAT_EQ(Layer(0), 0.5f);

    sound().mainMenu->Stop();
    RunFrames(1);
    for (const auto& layer : sound().runLayers->layers) EXPECT_FALSE(layer.source->isPlaying());
}

TEST(MusicLayers, RiseFromSilenceToFullOverTheSwellAfterTheirDistance) {
    const struct {
        float joinsAt, distance, level;
    } cases[] = {
        {150.0f, 0.0f, 0.0f},   {150.0f, 150.0f, 0.0f}, {150.0f, 150.0f + MusicLayers::kSwell / 2, 0.5f},
        {150.0f, 1e6f, 1.0f},   {0.0f, -20.0f, 0.0f},   {0.0f, NAN, 0.0f},
        {0.0f, INFINITY, 0.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MusicLayers::LevelAt(c.joinsAt, c.distance), c.level) << c.distance;
}

}  // namespace
