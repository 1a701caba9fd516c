/*
 * Plays the main menu inside the loaded game scene and checks what a player would see, hear and
 * keep. A test writes stored values, calls Load() so the menu starts from them, presses widgets by
 * name, lets frames pass, then reads labels, visibility, game state and the store. Loading again
 * within one test stands for a later start of the game, and stored values carry over, so the
 * looping tests put back what the previous case left. Each press already runs one frame; slides,
 * bursts and delayed starts need further simulated time before their result can be read.
 */
#include "engine/core/Engine.h"
#include "game/screens/menus/MainMenuScreen.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Animation.h"
#include "engine/ui/Image.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Transitions.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/progress/CharacterOwnership.h"
#include "game/screens/run/HudController.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/Links.h"
#include "game/progress/CharacterOwnership.h"
#include "tests/game/screens/MainMenuFixture.h"
#include "tests/game/support/PicturesShown.h"

namespace {

using engine::GameObject;
using engine::Ref;
using State = ScreenState;

// Adds two helpers to the shared fixture. Unlike a fixture that loads in its constructor, it
// leaves Load() to each test, because most of them must first store the values the menu starts
// from.
class MainMenu : public MainMenuFixture {
protected:
    // Tells a running pulse from one that is merely present: the transition has to be enabled and
    // the button's scale has to differ after 0.2 s. The menu must be loaded and contain the
    // button, and the call moves the game on by those 0.2 s.
    bool Pulsing(const std::string& button) {
        const Ref<engine::ScaleTransition> pulse = Find(button)->GetComponent<engine::ScaleTransition>();
        const float before = Find(button)->transform().localScale().x;
        RunSeconds(0.2);
        return pulse->enabled() && Find(button)->transform().localScale().x != before;
    }

    // Goes from the menu through Play to the double-coins offer and gives the named answer,
    // returning one frame after that press. A failed ASSERT leaves only this helper, so the
    // calling test still runs on with its own checks.
    void Answer(const std::string& button) {
        ASSERT_TRUE(Press("PlayButton"));
        ASSERT_TRUE(Visible("Offer2x"));
        ASSERT_TRUE(Press(button));
    }
};

TEST_F(MainMenu, TheStoredSoundSettingHoldsFromTheFirstFrameAndTheSwitchTurnsItAround) {
    struct Case {
        const char* stored;  // nullptr: never stored
        bool opensOn;
    };
    // With nothing stored, sound counts as on, the same as "True".
    const Case cases[] = {{"False", false}, {"True", true}, {nullptr, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        if (c.stored) prefs.SetString("issoundon", c.stored);
        // Loads the scene directly instead of through Load(), which would run two frames at once.
        // The music has to be checked after the first frame, when the menu has not started yet, so
        // that a muted game is silent from the beginning.
        engine.LoadSceneNow("Game");
        RunFrames(1);
        ::SoundManager& sound = *::SoundManager::Instance();
        EXPECT_EQ(sound.BGM->mute, !c.opensOn) << "before the menu has started";
        RunFrames(1);
        // Checks that all four audio sources, both speaker pictures and the menu's own flag agree,
        // since one setting drives them all and any of them could fall out of step.
        const auto heard = [&](bool on) {
            for (const Ref<engine::AudioSource>& source : {sound.oneshot, sound.otherLoop, sound.BGM, sound.mainMenu}) {
                EXPECT_EQ(source->mute, !on);
            }
            const engine::Sprite& icon = on ? menu()._SoundOnSprite : menu()._SoundOffSprite;
            EXPECT_EQ(menu()._SoundImage->sprite.texture, icon.texture);
            EXPECT_EQ(menu()._SoundImage1->sprite.texture, icon.texture);
            EXPECT_EQ(menu().soundOn(), on);
        };
        heard(c.opensOn);
        ASSERT_TRUE(Press("SoundButton"));
        heard(!c.opensOn);
        // The switch also stores the new state as text: a case that opened with sound on must now
        // hold "False".
        EXPECT_EQ(stats().IsSoundOn(), c.opensOn ? "False" : "True");
        // The press has just stored a value. Without removing it, the last case, which stands for
        // a player with no stored setting, would start from what the case before it left.
        prefs.DeleteKey("issoundon");
    }
}

TEST_F(MainMenu, TheSelectedCharacterStandsOnTheTrackAndADamagedSelectionShowsTheFirst) {
    // A value no character has, as a damaged store holds it, stands for the first one.
    const std::pair<int, std::size_t> cases[] = {{0, 0}, {2, 2}, {3, 3}, {7, 0}, {-4, 0}};
    // Characters 2 and 3 are made owned first, so the cases that select them describe a choice the
    // player could have made.
    SetCharacterOwned(2);
    SetCharacterOwned(3);
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        prefs.SetInt("playerSelect", stored);
        Load();
        const std::vector<Ref<GameObject>>& models = PlayerScript::instance->players;
        // Stops here if the count differs, because the lines below index the list by the expected
        // character.
        ASSERT_EQ(models.size(), 4u);
        // Exactly one model may be active. For a stored 7 or -4 that is model 0, and models 1 to 3
        // must be off.
        for (std::size_t i = 0; i < models.size(); ++i) EXPECT_EQ(models[i]->activeSelf(), i == shown) << i;
        EXPECT_EQ(models[shown]->GetComponent<engine::Animation>()->lastStartedClip(), "Idle") << "standing at rest";
    }
}

TEST_F(MainMenu, TheFirstStartGivesFourUnicornChargesAndLaterStartsChangeNothing) {
    Load();
    EXPECT_EQ(stats().UnicornPurchase(), 4);
    EXPECT_EQ(Text(menu().unicornPurchaseNo), "4");
    // Zero is the telling value: a gift decided by an empty count instead of a stored mark would
    // bring the 4 back at the next load.
    stats().SetUnicornPurchase(0);
    Load();
    EXPECT_EQ(stats().UnicornPurchase(), 0);
    EXPECT_EQ(Text(menu().unicornPurchaseNo), "0");
}

TEST_F(MainMenu, TheFirstStartsGiftOfChargesIsStoredWithItsMarkInOneCommit) {
    Load();
    // Charges and mark have to travel together. If they were committed apart, a stop between the
    // two could leave charges without the mark, so the gift would come again, or the mark without
    // the charges, so it would be lost.
    const PreferenceCommits gift = CommitsWith(commits, "unicornpurchase");
    ASSERT_EQ(gift.size(), 1u);
    EXPECT_EQ(gift.front().changes.at("unicornpurchase"), engine::PreferenceValue(4));
    EXPECT_EQ(gift.front().changes.at("firstTimeDoubleTapPower"), engine::PreferenceValue(1));
}

TEST_F(MainMenu, TheBalanceAndTheBestScoreShowWhatIsStored) {
    prefs.SetInt("coins", 1234);
    prefs.SetInt("highScore", 5678);
    Load();
    EXPECT_EQ(Text(menu().lifeTimecoins.at(0)), "1234");
    EXPECT_EQ(Text(menu().lifeTimecoins.at(1)), "5678");
}

TEST_F(MainMenu, TheMissionsButtonPulsesWhenTheLastMissionNotLockedWaitsForItsReward) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> stored;
        bool pulses;
    };
    // The highest mission that is not "locked" decides alone. With Mission2 "Unlocked" and
    // Mission5 "Completed" the button stays still, because 5 is the last one and its reward is
    // taken; with the two values swapped it pulses. With all ten locked there is nothing to wait
    // for.
    const Case cases[] = {
        {{}, false},
        {{{"Mission2", "Unlocked"}, {"Mission5", "Completed"}}, false},
        {{{"Mission2", "Completed"}, {"Mission5", "Unlocked"}}, true},
        {{{"Mission0", "Unlocked"}}, true},
        {{{"Mission9", "Completed"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        // Locks all ten missions before each case, since the store keeps the values of the case
        // before and a leftover higher mission would decide the result.
        for (int i = 0; i < 10; ++i) prefs.SetString("Mission" + std::to_string(i), "locked");
        for (const auto& [key, value] : c.stored) prefs.SetString(key, value);
        Load();
        EXPECT_EQ(Pulsing("MissionsButton"), c.pulses);
        EXPECT_EQ(Visible("Splash"), c.pulses);
    }
}

TEST_F(MainMenu, TheDailyButtonPulsesWhileTheDaysRewardWaits) {
    Load();
    EXPECT_FALSE(Pulsing("DailyChallengeButton"));
    ScriptDontDestory::Instance()->isDailyTaskComplete = true;
    Load();
    EXPECT_TRUE(Pulsing("DailyChallengeButton"));
    // The task is still complete here; the stored reward state alone has to stop the pulse.
    stats().SetRewardDailyChallenge(2);
    Load();
    EXPECT_FALSE(Pulsing("DailyChallengeButton")) << "collected";
}

// Every answer to the double-coins offer ends in a run; only a paid video doubles its coins.
TEST_F(MainMenu, AfterPlayTheRunStartsWhateverBecomesOfTheDoubleCoinsOffer) {
    // The recorder is in place before the first load, so the totals at the end cover all four
    // cases.
    engine::AnalyticsRecorder& analytics = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>());
    engine.Provide<engine::AnalyticsService>(analytics);
    struct Case {
        const char* name;
        const char* button;
        bool videoReady;
        bool pays;
    };
    // No video loaded first: a ready video stays ready until it is shown.
    const Case cases[] = {{"no video to show", "Watch2xButton", false, false},
                          {"declined", "No2xButton", true, false},
                          {"video closed early", "Watch2xButton", true, false},
                          {"video watched", "Watch2xButton", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This flag is static and belongs to no scene, so loading does not by itself clear it.
        // Each case must start from false for the final check to show what its own answer did.
        GameManager::is2xRewardEnabled = false;
        Load();
        if (c.videoReady) VideoReady();
        // The video object is kept across loads and its count keeps growing, so only the
        // difference from here belongs to this case.
        const int shown = video->shown;
        Answer(c.button);
        // Comparing with a std::string compares the text; two plain character pointers would
        // compare addresses. One showing is expected only when the player asked for the video and
        // one was ready.
        EXPECT_EQ(video->shown - shown, c.button == std::string("Watch2xButton") && c.videoReady ? 1 : 0);
        if (c.pays) {
            RunSeconds(2.0);
            VideoPays();  // the run starts a while after the reward, not after the press
        }
        // Brackets the delayed start: still on the menu after 3.3 s, in the run by 3.6 s. For the
        // paid video the time counts from the reward, so the 2 s already spent must not bring the
        // start forward.
        RunSeconds(3.3);
        EXPECT_EQ(game().currentState, State::MainMenu);
        RunSeconds(0.3);
        EXPECT_EQ(game().currentState, State::HUDController);
        EXPECT_EQ(GameManager::is2xRewardEnabled, c.pays);
    }
    const std::vector<std::string> sent = analytics.names();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "PlayClicked"), 4);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Home"), 4);
}

TEST_F(MainMenu, ADoubleCoinsRewardArrivingWithoutPlayDoublesTheNextRunButStartsNone) {
    Load();
    // Sets the pending reward by hand, as Play is never pressed here. The payout looks at this
    // mode to decide what the video was for.
    GameManager::CURRMODE = GameManager::DOUBLEREWARD;
    VideoPays();
    // Longer than the 3.6 s within which an answered offer starts its run, so a start wrongly
    // scheduled by the reward would have happened by now.
    RunSeconds(4.0);
    EXPECT_TRUE(GameManager::is2xRewardEnabled);
    EXPECT_EQ(game().currentState, State::MainMenu);
}

TEST_F(MainMenu, AStartDueAfterTheMenuLostTheScreenStartsNothingAndLeavesNoOverlay) {
    Load();
    Answer("No2xButton");
    // The exit prompt takes the screen while the start is still pending. The 4 s that follow pass
    // the moment it falls due, when it has to notice that the menu is no longer current.
    menus().PushMenu(State::ExitPopUp);  // the back key on the menu
    RunSeconds(4.0);
    EXPECT_EQ(game().currentState, State::ExitPopUp);
    EXPECT_FALSE(engine.FindObjectOfType<HudController>()) << "no run started";
    EXPECT_FALSE(Visible("Loading"));
}

TEST_F(MainMenu, OneFreeCoinsRewardPaysExactly210AndTheBalanceShowsEveryStep) {
    prefs.SetInt("coins", 55);
    Load();
    VideoReady();
    ASSERT_TRUE(Press("FreeCoinsButton"));
    EXPECT_EQ(video->shown, 1);
    EXPECT_EQ(GameManager::CURRMODE, GameManager::FREECOINS);
    EXPECT_FALSE(Visible("FreeCoinsReward"));
    VideoPays();
    ASSERT_TRUE(Visible("FreeCoinsReward"));
    // Once paid, the mode no longer names a reward, so the same video cannot be taken for another
    // payout.
    EXPECT_EQ(GameManager::CURRMODE, -1);

    ASSERT_TRUE(Press("CollectCoinsButton"));
    Press("CollectCoinsButton");  // a second press during the burst pays nothing more
    // Begins with the balance after both presses, which must still read 55: the counting has not
    // started two frames into the burst.
    std::vector<std::string> shown{Text(menu().lifeTimecoins.at(0))};
    int mostPictures = 0;
    float largest = 1.0f;
    const GameObject& balance = menu().lifeTimecoins.at(0)->gameObject();
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        largest = std::max(largest, balance.transform().localScale().x);
        // Notes a text only when it changes, looking once per frame. Two steps within one frame
        // would therefore leave a gap in the list and fail the comparison below.
        if (Text(menu().lifeTimecoins.at(0)) != shown.back()) shown.push_back(Text(menu().lifeTimecoins.at(0)));
        int pictures = 0;
        for (const Ref<engine::Image>& coin : menu().coinsAnimationImages) pictures += coin->gameObject().activeSelf() ? 1 : 0;
        mostPictures = std::max(mostPictures, pictures);
    }
    std::vector<std::string> expected;
    // The 210 coins arrive in 21 steps of 10, so the list runs 55, 65 and so on up to 265, 22
    // texts with the starting one.
    for (int coins = 55; coins <= 55 + 210; coins += 10) expected.push_back(std::to_string(coins));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(stats().CoinsCount(), 55 + 210);
    EXPECT_EQ(mostPictures, 20);
    EXPECT_GT(largest, 1.1f) << "the changing balance bumps";
    EXPECT_FLOAT_EQ(balance.transform().localScale().x, 1.0f) << "and settles";
    EXPECT_FALSE(Visible("FreeCoinsReward"));
    EXPECT_EQ(menu().counter, 0);
}

TEST_F(MainMenu, TheBackKeyOnTheFreeCoinsPopupCollectsItAndOnlyThenAsksToExit) {
    prefs.SetInt("coins", 55);
    Load();
    VideoReady();
    ASSERT_TRUE(Press("FreeCoinsButton"));
    VideoPays();
    ASSERT_TRUE(Visible("FreeCoinsReward"));
    // One full press and release with a frame after each, so that the next call counts as a new
    // press and not as a key still held.
    const auto backKey = [this] {
        input->KeyDown(engine::Key::Escape);
        RunFrames(1);
        input->KeyUp(engine::Key::Escape);
        RunFrames(1);
    };
    backKey();
    EXPECT_EQ(game().currentState, State::MainMenu) << "the popup takes the key, not the exit prompt";
    RunSeconds(1.0);
    EXPECT_FALSE(Visible("FreeCoinsReward"));
    EXPECT_EQ(Text(menu().lifeTimecoins.at(0)), std::to_string(55 + MainMenuScreen::kFreeCoinsReward));
    EXPECT_EQ(stats().CoinsCount(), 55 + MainMenuScreen::kFreeCoinsReward);
    backKey();
    EXPECT_EQ(game().currentState, State::ExitPopUp);
}

TEST_F(MainMenu, TheSideMenuSlidesInFromTheCornerAndBackOut) {
    Load();
    const std::vector<std::string> buttons{"SettingsButton", "SoundButton", "ConsentButton", "RateButton",
                                           "MoreGamesButton", "LeaderboardButton"};
    // Lays the interface out for a 1080 by 1920 screen before reading the rectangle, so the
    // position is current. A button counts as on screen only when its whole width fits; one still
    // halfway through the slide does not.
    const auto onScreen = [&](const std::string& name) {
        ui.Layout({1080.0f, 1920.0f});
        const engine::UiRect rect = Find(name)->GetComponent<engine::RectTransform>()->rect();
        return rect.min.x >= 0.0f && rect.max.x <= 1080.0f;
    };
    for (const std::string& name : buttons) EXPECT_FALSE(onScreen(name)) << name;
    ASSERT_TRUE(Press("MenuButton"));
    RunSeconds(0.4);
    EXPECT_TRUE(menu().sideMenuOpen());
    for (const std::string& name : buttons) EXPECT_TRUE(onScreen(name)) << name;
    ASSERT_TRUE(Press("MenuButton"));
    RunSeconds(0.4);
    for (const std::string& name : buttons) EXPECT_FALSE(onScreen(name)) << name;
}

TEST_F(MainMenu, RateAndTheMoreGamesTilesOpenTheConfiguredLinks) {
    GameLinks::current.storePage = "https://example.org/lanedash";
    GameLinks::current.moreGamesPrefix = "https://example.org/apps?id=";
    Load();
    ASSERT_TRUE(Press("MenuButton"));
    ASSERT_TRUE(Press("RateButton"));
    ASSERT_TRUE(Press("MoreGamesButton"));
    ASSERT_TRUE(Visible("MoreGamesPanel"));
    ASSERT_TRUE(Press("GameTile1"));
    // The list is compared in order, the store page first. The tile's address is built by the same
    // function the game has for it, so this checks which game the tile opens, not how the address
    // is put together.
    EXPECT_EQ(links.opened(), (std::vector<std::string>{"https://example.org/lanedash", MoreGamesLink("tilepop")}));
    ASSERT_TRUE(Press("MoreGamesCloseButton"));
    EXPECT_FALSE(Visible("MoreGamesPanel"));
}

TEST_F(MainMenu, ConsentIsAskedUntilGivenAndAWithdrawalAsksAgain) {
    // Overrides the consent the fixture stores for the other tests, which keeps this popup out of
    // their way. It has to happen before Load() for the menu to start by asking.
    prefs.SetInt("GDRPEnable", 0);
    Load();
    ASSERT_TRUE(Visible("GDPRPopup"));
    ASSERT_TRUE(Press("AcceptButton"));
    EXPECT_EQ(prefs.GetInt("GDRPEnable"), 1);
    EXPECT_TRUE(Visible("Accepted"));
    ASSERT_TRUE(Press("ConsentOkButton"));
    EXPECT_FALSE(Visible("GDPRPopup"));

    ASSERT_TRUE(Press("MenuButton"));
    ASSERT_TRUE(Press("ConsentButton"));
    ASSERT_TRUE(Visible("WithdrawConsent"));
    ASSERT_TRUE(Press("WithdrawNoButton"));
    EXPECT_FALSE(Visible("WithdrawConsent"));
    EXPECT_EQ(prefs.GetInt("GDRPEnable"), 1);
    ASSERT_TRUE(Press("ConsentButton"));
    ASSERT_TRUE(Press("WithdrawYesButton"));
    EXPECT_EQ(prefs.GetInt("GDRPEnable"), 0);
    EXPECT_TRUE(Visible("GDPRPopup"));
    EXPECT_TRUE(Visible("AcceptButton")) << "asked afresh";
    EXPECT_FALSE(Visible("Accepted"));
}

TEST_F(MainMenu, TheTrackingConsentWaitsBehindThePrivacyEntryAndAWithdrawalTakesItBack) {
    Load();
    EXPECT_FALSE(Visible("ConsentScreen")) << "a start asks nothing more";
    // Walks the only path used here to the tracking question: privacy entry, then tracking
    // choices, which must close the first panel before the second shows. The side menu must
    // already be open.
    const auto openTrackingChoices = [this] {
        ASSERT_TRUE(Press("ConsentButton"));
        ASSERT_TRUE(Press("TrackingChoicesButton"));
        EXPECT_FALSE(Visible("WithdrawConsent"));
        ASSERT_TRUE(Visible("ConsentScreen"));
        RunFrames(2);
    };
    ASSERT_TRUE(Press("MenuButton"));
    openTrackingChoices();
    ASSERT_TRUE(Press("ConsentDeclineButton"));
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 1);
    EXPECT_FALSE(Visible("ConsentScreen"));

    openTrackingChoices();
    input->KeyDown(engine::Key::Escape);
    RunFrames(1);
    input->KeyUp(engine::Key::Escape);
    RunFrames(1);
    EXPECT_FALSE(Visible("ConsentScreen")) << "the back key declines";
    EXPECT_EQ(game().currentState, State::MainMenu);

    openTrackingChoices();
    ASSERT_TRUE(Press("ConsentAcceptButton"));
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 2);
    ASSERT_TRUE(Press("ConsentButton"));
    EXPECT_FALSE(Visible("TrackingChoicesButton")) << "an accepted answer is final until withdrawn";
    ASSERT_TRUE(Press("WithdrawYesButton"));
    EXPECT_EQ(prefs.GetInt("GDRPEnable"), 0);
    // Withdrawing puts the tracking answer from 2, accepted, back to 1, the same value a refusal
    // stores.
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 1) << "withdrawn together";
}

TEST_F(MainMenu, BuyingAChargeShowsOnTheMenuAndTheFifthPurchaseMakesTheMissionsButtonPulse) {
    prefs.SetInt("coins", 1500);
    // Marks the first-start gift as already given, so the count begins at 0 and the five purchases
    // show as 5, not 9. The 1500 coins pay for exactly five charges at 300 each.
    prefs.SetInt("firstTimeDoubleTapPower", 1);
    Load();
    ASSERT_TRUE(Press("UnicornButton"));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press("BuyUnicornButton"));
    EXPECT_EQ(Text(menu().lifeTimecoins.at(0)), "0");
    EXPECT_EQ(Text(menu().unicornPurchaseNo), "5");
    EXPECT_EQ(prefs.GetString("Mission5"), "Unlocked");
    // No reload comes between the purchase and this check: the menu has to pick up the mission
    // that was just unlocked while it stays open.
    EXPECT_TRUE(Pulsing("MissionsButton"));
    EXPECT_TRUE(Visible("Splash"));
}

TEST_F(MainMenu, TheMoreGamesStarTwinklesEachTimeThePanelOpens) {
    Load();
    ASSERT_TRUE(Press("MenuButton"));
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        ASSERT_TRUE(Press("MoreGamesButton"));
        const engine::Ref<engine::GameObject> star = Find("MoreGamesTwinkle");
        ASSERT_TRUE(star && star->activeInHierarchy());
        // Collects the pictures the star shows over 60 frames, running one frame at a time through
        // the callback. More than six entries mean that the sequence has come round again.
        const std::vector<std::string> shown = PicturesShown(*star->GetComponent<engine::Image>(), 60, [this] { RunFrames(1); });
        EXPECT_GT(shown.size(), 6u) << "a second shows more than one round of its six pictures";
        EXPECT_EQ(shown.front(), "Twinkle0") << "each opening plays from the first picture";
        ASSERT_TRUE(Press("MoreGamesCloseButton"));
    }
}

TEST_F(MainMenu, ThePlayButtonBeatsTwiceThenRestsFourSecondsOverAndOver) {
    Load();
    const engine::Ref<engine::GameObject> play = Find("PlayButton");
    ASSERT_TRUE(play);
    // The largest the button grows over each stretch of time, from the menu's first frame.
    // Beats for 1.4 s, rests for 4; the stretches between those checked leave room for a frame.
    enum class Seen { Beats, Rests, Either };
    struct Stretch {
        double seconds;
        Seen seen;
    };
    // One round lasts 5.4 s. The first checks cover 0 to 1.1 s beating and 1.5 to 5.3 s resting;
    // the next beats start at 5.4 s and are checked from 5.5 to 6.6 s, then the rest from 7.0 to
    // 10.8 s. The unchecked gaps hold the changes between the two.
    const std::vector<Stretch> stretches{{1.1, Seen::Beats},  {0.4, Seen::Either}, {3.8, Seen::Rests}, {0.2, Seen::Either},
                                         {1.1, Seen::Beats},  {0.4, Seen::Either}, {3.8, Seen::Rests}};
    double at = 0.0;
    for (const Stretch& stretch : stretches) {
        // The running time is added up inside the trace message, which is built once per stretch,
        // so a failure names the moment its stretch ends.
        SCOPED_TRACE("until " + std::to_string(at += stretch.seconds) + " s");
        float largest = 0.0f;
        for (int frame = 0; frame < static_cast<int>(stretch.seconds * 60.0); ++frame) {
            RunFrames(1);
            largest = std::max(largest, play->transform().localScale().x);
        }
        if (stretch.seen == Seen::Beats) {
            EXPECT_GT(largest, 1.05f);
        } else if (stretch.seen == Seen::Rests) {
            // Exact on purpose: at rest the button may not exceed its normal size by even a trace
            // of a fading beat.
            EXPECT_EQ(largest, 1.0f);
        }
    }
}

}  // namespace
