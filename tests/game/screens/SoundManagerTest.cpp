/*
 * Checks which source each sound goes to and what the mix then adds up to. Clips are played
 * through the manager or straight on its sources, the mixer is stepped by hand, and its output is
 * compared with a sum worked out from the clips' own samples. Play_BGM chooses its source by the
 * game's current state, so that state is set before the call. A change of mute reaches the mixer
 * only with a frame, so a frame of zero length comes between the change and the listening.
 */
#include "game/screens/menus/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/Mixer.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using engine::AudioClipPtr;
using engine::AudioSource;
using State = GameManager::GameState;
using Manager = ::SoundManager;  // the fixture below takes the class's name for the suite

class SoundManager : public GameSceneFixture {
protected:
    // The scene starts the gameplay music; these tests listen to what they play themselves.
    SoundManager() {
        RunFrames(1);  // the main menu starts its music a frame after the scene
        sound().BGM->Stop();
        CopyLevels();
    }

    Manager& sound() { return *Manager::Instance(); }

    // What the null back-end would send to a speaker for the next frames, mono.
    std::vector<float> Heard(std::size_t frames) {
        std::vector<float> out(frames);
        // Mixing also moves the voices on, so a second call hears what follows and not the same
        // samples again.
        audio->mixer().Mix(out.data(), frames, 1);
        return out;
    }

    // What the listed clips sum to, each read from its own offset and at its source's volume.
    struct Part {
        AudioClipPtr clip;
        engine::Ref<AudioSource> source;
        // The sample the clip has reached when listening begins: 0 for one just started, kListen
        // for one that has already run for 2000 frames.
        std::size_t from = 0;
    };
    // A clip that ends inside the window adds nothing more, and none wraps round, so a looping
    // clip must be long enough for the window. The limiter runs once over the finished sum, since
    // limiting each part before adding would give other values.
    static std::vector<float> Sum(const std::vector<Part>& parts, std::size_t frames) {
        std::vector<float> sum(frames, 0.0f);
        for (const Part& part : parts) {
            for (std::size_t i = 0; i < frames && part.from + i < part.clip->samples.size(); ++i) {
                sum[i] += part.clip->Sample(part.from + i) * part.source->volume;
            }
        }
        std::transform(sum.begin(), sum.end(), sum.begin(), engine::Mixer::Limit);
        return sum;
    }

    // Gives the largest gap at any one sample, so a single wrong sample is enough to fail a test.
    // Only the length the two have in common is compared.
    static float Difference(const std::vector<float>& a, const std::vector<float>& b) {
        float worst = 0.0f;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        return worst;
    }

    // A frame that takes no time: the sources' volume and mute reach the mixer, no voice moves on.
    void CopyLevels() { engine.RunFrame(0.0); }

    // Something must have been played before this is called, as there is no last entry in an empty
    // record.
    const engine::PlayRecord::Played& LastPlayed() const { return audio->played().recent().back(); }

    static constexpr std::size_t kListen = 2000;
};

TEST_F(SoundManager, MusicGoesToTheSourceOfTheCurrentScreen) {
    const struct {
        State state;
        bool onBGM;       // the new clip plays on BGM and mainMenu falls silent
        bool onMainMenu;  // the new clip plays on mainMenu and BGM falls silent
    } cases[] = {
        {State::MainMenu, true, false},
        {State::HUDController, false, true},
        {State::GameOver, false, false},
    };
    const AudioClipPtr before = sound().mainMenuBG;
    const AudioClipPtr after = sound().bgm;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.state)));
        // Every case starts with both sources playing the old clip, so a new clip or a silence can
        // only be the work of Play_BGM. For GameOver that means both must simply play on.
        for (const engine::Ref<AudioSource>& music : {sound().BGM, sound().mainMenu}) {
            music->clip = before;
            music->Play();
        }
        // Taken after the two plays above, so they are not counted below.
        const std::uint64_t started = audio->played().total();
        manager().currentState = c.state;

        sound().Play_BGM(after);

        EXPECT_EQ(sound().BGM->clip, c.onBGM ? after : before);
        EXPECT_EQ(sound().BGM->isPlaying(), !c.onMainMenu);
        EXPECT_EQ(sound().mainMenu->clip, c.onMainMenu ? after : before);
        EXPECT_EQ(sound().mainMenu->isPlaying(), !c.onBGM);
        // The run's music starts its layers with it.
        const std::size_t layers = sound().runLayers->layers.size();
        // On the main menu 1 play is added; in the run 1 plus one for each layer, so 4 if there
        // were three layers; at GameOver none.
        EXPECT_EQ(audio->played().total(), started + (c.onBGM ? 1 : c.onMainMenu ? 1 + layers : 0));
        // The layers must sound in the run and be silent on the menu. GameOver starts nothing, so
        // they are not judged there.
        if (c.onBGM || c.onMainMenu) {
            for (const auto& layer : sound().runLayers->layers) EXPECT_EQ(layer.source->isPlaying(), c.onMainMenu);
        }
    }
}

TEST_F(SoundManager, MusicLoopsPastTheEndOfItsClip) {
    manager().currentState = State::HUDController;
    sound().Play_BGM(sound().bgm);
    // Two and a half clip lengths: a clip of 100 samples is moved on by 250 and so passes its end
    // twice. A clip that did not loop would have stopped.
    audio->mixer().Advance(sound().bgm->samples.size() * 5 / 2);
    EXPECT_TRUE(sound().mainMenu->isPlaying());
}

TEST_F(SoundManager, ANewEffectCutsThePreviousOne) {
    const AudioClipPtr coin = sound()._coinsPickUp;
    sound().Play_OneShot(coin);
    // Stops 1000 frames in. Had the first play gone on, its samples from 1000 onwards would be
    // added to the mix, and the sum of one fresh clip would no longer match.
    audio->mixer().Advance(kListen / 2);
    sound().Play_OneShot(coin);

    EXPECT_EQ(LastPlayed().source, "oneshot");
    EXPECT_EQ(LastPlayed().clip, coin->name);
    EXPECT_LT(Difference(Heard(kListen), Sum({{coin, sound().oneshot}}, kListen)), 1e-6f);
}

TEST_F(SoundManager, RewardAndPickupSoundsPlayOverAnEffectAlreadySounding) {
    // Pairs each method with the clip it must play, as pointers to members, so one loop body
    // serves all five.
    const struct {
        void (Manager::*play)();
        AudioClipPtr Manager::*clip;
    } cases[] = {
        {&Manager::PlayCoinsReward, &Manager::coinsReward},
        {&Manager::PlayCoins2XSound, &Manager::coins2X},
        {&Manager::PlayPopupSound, &Manager::popupsSound},
        {&Manager::AlphabetsSound, &Manager::alphabetSound},
        {&Manager::PowerUpSound, &Manager::unicornPowerUpSound},
    };
    const AudioClipPtr first = sound()._highScoreSound;
    // Each case skips 2000 samples of this clip and then listens to 2000 more, so it must still be
    // sounding at the end of the window.
    ASSERT_GT(first->samples.size(), 2 * kListen);
    for (const auto& c : cases) {
        const AudioClipPtr second = sound().*c.clip;
        SCOPED_TRACE(second->name);
        // Cuts whatever the case before left sounding, so each case begins with this clip alone.
        sound().Play_OneShot(first);
        audio->mixer().Advance(kListen);

        (sound().*c.play)();

        EXPECT_EQ(LastPlayed().source, "oneshot");
        EXPECT_EQ(LastPlayed().clip, second->name);
        EXPECT_TRUE(LastPlayed().oneShot);
        // The first effect is expected from sample 2000 on and the second from its start, both at
        // once.
        EXPECT_LT(Difference(Heard(kListen), Sum({{first, sound().oneshot, kListen}, {second, sound().oneshot}}, kListen)), 1e-6f);
    }
}

TEST_F(SoundManager, WithSoundOffNothingIsHeardNotEvenTheRunsMusic) {
    manager().currentState = State::MainMenu;
    sound().Play_BGM(sound().mainMenuBG);
    // Play_BGM has just silenced this source for the menu's music, so it is started directly and
    // afterwards. That gets both music sources, the loop and an effect sounding together.
    sound().mainMenu->clip = sound().bgm;
    sound().mainMenu->Play();
    sound().otherLoop->clip = sound()._Slide;
    sound().otherLoop->Play();
    sound().Play_OneShot(sound()._highScoreSound);

    sound().ApplySoundSetting(false);
    CopyLevels();
    EXPECT_TRUE(sound().oneshot->mute);
    EXPECT_TRUE(sound().otherLoop->mute);
    EXPECT_TRUE(sound().BGM->mute);
    EXPECT_TRUE(sound().mainMenu->mute);
    const std::vector<float> silence(kListen, 0.0f);
    EXPECT_LT(Difference(Heard(kListen), silence), 1e-6f);

    sound().ApplySoundSetting(true);
    CopyLevels();
    // Muting does not stop the voices. They ran on through the 2000 silent frames heard above, so
    // each clip is expected from kListen, not from where it was muted.
    const std::vector<float> all = Sum({{sound().bgm, sound().mainMenu, kListen},
                                        {sound().mainMenuBG, sound().BGM, kListen},
                                        {sound()._Slide, sound().otherLoop, kListen},
                                        {sound()._highScoreSound, sound().oneshot, kListen}},
                                       kListen);
    EXPECT_LT(Difference(Heard(kListen), all), 1e-6f);
}

}  // namespace
