/*
 * Drives the daily word challenge through the game's own panel and runs, then compares stored
 * preferences, reward state, streak and widgets with what is expected. A test first sets the clock
 * and the stored values, then opens the panel or begins a run, because that is when the manager
 * decides whether a new word is due. Letters are picked by contact with the runner or by calling
 * UpdateIndexValue. The last pick makes the reward wait and lengthens the streak, and pressing the
 * reward button pays it. Tests of several days or cases loop within one engine, so they close the
 * panel or wait for it to close before the next round.
 */
#include "engine/core/Engine.h"
#include "game/challenge/DailyChallengeManager.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/pickups/Letters.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/challenge/DailyMissionPanelScript.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameStats.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/game/support/ObjectTree.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The case "after the last word" stores kWords - 1, that is 31, and expects word 0, so this number
// must follow the length of the word list.
constexpr int kWords = 32;  // in content/data/words.json
constexpr long long kDay = 86400;

class DailyChallenge : public HudFixture {
protected:
    // The day of the year carries no year, so the same date a year later gives the same number.
    // The case "same day of the next year" rests on this.
    int Today() const { return clock->Now().DayOfYear(); }
    DailyChallengeManager& daily() { return *DailyChallengeManager::Instance; }
    GameStats& stats() { return *manager().gameStats; }
    // Reads the picks kept in the data manager. The challenge manager has its own list,
    // IsAlphabetPicked, and the tests check the two separately.
    std::vector<bool> StoredPicks() { return DataManager::data->IsAlphabetPick(); }

    // The returned Ref turns empty once the panel is destroyed, so a test can hold on to it and
    // check that the panel has gone.
    Ref<DailyMissionPanelScript> OpenPanel() {
        menus().PushMenu(ScreenState::DailyChallengePannel);
        RunFrames(2);
        return DailyMissionPanelScript::Instance();
    }
    void ClosePanel() {
        menus().PopMenu();
        RunFrames(1);
    }
    // A widget counts as shown only if its parents are active too. A name that isn't found also
    // gives false. The panel must be open, since its instance is dereferenced here.
    bool Shown(const char* name) {
        const Ref<GameObject> object = FindNamed(DailyMissionPanelScript::Instance()->gameObject(), name);
        return object && object->activeInHierarchy();
    }

    // Each slot of the word shows its letter, green once picked; the others are hidden.
    void ExpectSlots(const std::vector<Ref<engine::Image>>& slots, const std::vector<bool>& picked) {
        const Words& word = daily().word();
        // Slots beyond the word's length must be inactive: a three-letter word uses slots 0 to 2
        // and hides the rest. A failed ASSERT leaves this helper but not the calling test, and
        // at() throws if `picked` is shorter than the word.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(slots[i]->gameObject().activeSelf(), i < word.Alphabets.size());
            if (i >= word.Alphabets.size()) continue;
            const engine::Sprite expected = content::LetterPicture(word.Alphabets[i], picked.at(i));
            EXPECT_EQ(slots[i]->sprite.texture, expected.texture);
        }
    }

    // Lays the letter on the runner, as the track brings it, and lets the contact happen.
    void Touch(GameObject& letter) {
        // The contact destroys the letter, so the caller's reference is dead after this call. A
        // test that wants to look at the object later must take a Ref first.
        letter.transform().SetPosition(runner().transform().position());
        RunFrames(2);
    }

    std::vector<Ref<GameObject>> Letters() { return engine.FindGameObjectsWithTag("alphabet"); }
};

TEST_F(DailyChallenge, EachDayOfTheYearSetsTheNextWordAndTheSameDayKeepsIt) {
    const struct {
        const char* name;
        // An empty optional leaves its key unset, which is how the first start is played.
        // Otherwise the stored index is where the day begins: 4 becomes 5 on a new day and stays 4
        // on the same one, while 999 and -7 fall back to 0.
        std::optional<int> storedWord;
        std::optional<long long> lastPlayedDaysAgo;
        long long clockDays;  // from the test day
        int word;
        bool newDay;
    } cases[] = {
        {"first start", std::nullopt, std::nullopt, 0, 0, true},
        {"next day", 4, 1, 0, 5, true},
        {"days later", 4, 9, 0, 5, true},
        {"after the last word", kWords - 1, 1, 0, 0, true},
        {"same day", 4, 0, 0, 4, false},
        {"same day of the next year", 4, 0, 365, 4, false},
        {"damaged index on the same day", 999, 0, 0, 0, false},
        {"damaged index on a new day", -7, 1, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wipes what the case before left behind, so that just the values stored below decide the
        // outcome.
        prefs.DeleteAll();
        clock->Set(kTestDay.Plus(c.clockDays * kDay));
        if (c.storedWord) prefs.SetInt("GetCurrentDayChellengedPrefs", *c.storedWord);
        if (c.lastPlayedDaysAgo) prefs.SetInt("LastDay", kTestDay.Plus(-*c.lastPlayedDaysAgo * kDay).DayOfYear());
        // Leftovers of a day already played: one letter picked, the reward collected, a streak of
        // 3. A new day must clear the picks and lock the reward again, but the streak has to
        // survive.
        DataManager::data->SetIsAlphabetPick({true, false, false});
        stats().SetRewardDailyChallenge(kRewardCollected);
        stats().SetGetRewardDailyChallenge(3);

        OpenPanel();
        EXPECT_EQ(prefs.GetInt("GetCurrentDayChellengedPrefs"), c.word);
        EXPECT_EQ(daily().currentChallenge, c.word);
        EXPECT_EQ(prefs.GetInt("LastDay"), Today());
        EXPECT_EQ(stats().GetRewardDailyChallenge(), 3) << "a new day leaves the streak alone";
        EXPECT_EQ(stats().RewardDailyChallenge(), c.newDay ? kRewardLocked : kRewardCollected);
        const std::size_t letters = daily().word().Alphabets.size();
        // A new day sizes the picks to the new word and clears them. The same day gives back the
        // seeded list, even when the damaged index changed the word.
        const std::vector<bool> picks = c.newDay ? std::vector<bool>(letters, false) : std::vector<bool>{true, false, false};
        EXPECT_EQ(StoredPicks(), picks);
        ExpectSlots(daily().DailyChallengeText_Image, daily().IsAlphabetPicked);
        EXPECT_EQ(daily().IsAlphabetPicked.at(0), !c.newDay);
        EXPECT_EQ(Shown("RewardButton"), c.newDay) << "a collected reward hides its button";
        EXPECT_EQ(Shown("LockButton"), c.newDay);
        ClosePanel();
    }
    EXPECT_TRUE(log.contains("stored word index 999")) << "the damaged index is logged";
}

// A clock set back and forth hands out nothing: only a date later than every one seen moves
// the word on, and with it the streak and the reward.
TEST_F(DailyChallenge, OnlyADateLaterThanAnySeenMovesTheWordOnAndPaysAgain) {
    using Day = engine::LocalTime;
    // In the last case 2035 is accepted as later, then 4 January 2027 drops that far date without
    // paying, so 5 January moves on again. After the second jump to 2035 nothing is dropped any
    // more, and 6 and 7 January 2027 stay without a new word.
    const struct {
        const char* name;
        std::vector<std::pair<Day, bool>> days;  // the clock's date, whether it moves the word on
    } cases[] = {
        {"the clock set back and forth",
         {{{2027, 1, 3, 12, 0, 0}, true}, {{2027, 1, 2, 12, 0, 0}, false}, {{2027, 1, 3, 12, 0, 0}, false},
          {{2027, 1, 2, 12, 0, 0}, false}, {{2027, 1, 3, 23, 0, 0}, false}, {{2027, 1, 4, 0, 0, 0}, true},
          {{2027, 1, 5, 9, 0, 0}, true}}},
        {"a week ahead is waited out",
         {{{2027, 1, 10, 12, 0, 0}, true}, {{2027, 1, 3, 12, 0, 0}, false}, {{2027, 1, 9, 12, 0, 0}, false},
          {{2027, 1, 10, 12, 0, 0}, false}, {{2027, 1, 11, 12, 0, 0}, true}}},
        {"a clock once set years ahead is let go of once",
         {{{2027, 1, 3, 12, 0, 0}, true}, {{2035, 6, 1, 12, 0, 0}, true}, {{2027, 1, 4, 12, 0, 0}, false},
          {{2027, 1, 5, 12, 0, 0}, true}, {{2035, 6, 2, 12, 0, 0}, true}, {{2027, 1, 6, 12, 0, 0}, false},
          {{2027, 1, 7, 12, 0, 0}, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        // Counts the words begun so far. The first has index 0, so the current index is words - 1,
        // and as each word is completed before the next date, the streak equals words.
        int words = 0;
        for (const auto& [day, movesOn] : c.days) {
            SCOPED_TRACE(day.ToString());
            clock->Set(day);
            OpenPanel();
            words += movesOn ? 1 : 0;
            EXPECT_EQ(daily().currentChallenge, words - 1);
            EXPECT_EQ(stats().RewardDailyChallenge(), movesOn ? kRewardLocked : kRewardCollected);
            // A date that moved on brings an unfinished word, which is completed here so that its
            // reward waits. On the other dates the word is already complete and its reward
            // collected, so the press below must fail.
            if (!daily().isChallengeComplete) {
                for (std::size_t i = 0; i < daily().word().Alphabets.size(); ++i) daily().UpdateIndexValue(static_cast<int>(i));
            }
            EXPECT_EQ(stats().GetRewardDailyChallenge(), words) << "one streak step a word";
            const int coins = stats().CoinsCount();
            const int unicorns = stats().UnicornPurchase();
            EXPECT_EQ(Press("RewardButton"), movesOn);
            // A reward is either coins or unicorns, so the sum of both shows a payment of either
            // kind.
            EXPECT_EQ(stats().CoinsCount() + stats().UnicornPurchase() > coins + unicorns, movesOn);
            if (movesOn) {
                RunSeconds(1.1);  // the paid panel goes back to the main menu by itself
            } else {
                ClosePanel();
            }
        }
    }
}

// While no reward waits, the lock hides the collect button whole: nothing of its label shows
// through.
TEST_F(DailyChallenge, ALockedRewardHidesTheCollectButtonWholeUnderAnOpaqueLock) {
    const Ref<DailyMissionPanelScript> panel = OpenPanel();
    ASSERT_TRUE(Shown("LockButton"));
    // The rectangles are read straight after a layout at a fixed size, so both come from the same
    // pass.
    ui.Layout({1080.0f, 1920.0f});
    const engine::UiRect lock = panel->lockbtn->GetComponent<engine::RectTransform>()->rect();
    const engine::UiRect button = FindNamed(panel->gameObject(), "RewardButton")->GetComponent<engine::RectTransform>()->rect();
    EXPECT_TRUE(lock.Contains(button.min) && lock.max.x >= button.max.x && lock.max.y >= button.max.y);
    EXPECT_EQ(panel->lockbtn->GetComponent<engine::Image>()->color.a, 1.0f);
    // Children later in the list are drawn over earlier ones, so the lock must come after the
    // button.
    const auto& siblings = panel->lockbtn->transform().parent()->children();
    const auto at = [&](const GameObject& object) { return std::find(siblings.begin(), siblings.end(), &object.transform()); };
    EXPECT_GT(at(*panel->lockbtn), at(*FindNamed(panel->gameObject(), "RewardButton"))) << "drawn over the button";
}

TEST_F(DailyChallenge, LettersLandInWordOrderAfterTheTutorialAndPickingThemAllMakesTheRewardWait) {
    // Letters are offered only once the tutorial is marked done; a test further down stores 0 here
    // and gets none.
    prefs.SetInt("Tutorial", 1);
    PlayerCollisionDetector::hurdlesIgnored = true;
    BeginRun();
    RunUntilPlaying();
    // The drop table below names letters by their index in this three-letter word, so another word
    // would make it meaningless.
    ASSERT_EQ(daily().word().Alphabets, (std::vector<char>{'R', 'U', 'N'}));
    EXPECT_TRUE(daily().dailyChallengePanel->activeSelf()) << "the run shows the word panel";
    ExpectSlots(daily().DailyChallengeText_Image, {false, false, false});

    // A drop every 15 s from 3 s on. Each letter is picked as it comes; after a pick the
    // offer starts again at the first letter and steps over one picked letter per drop,
    // and the power-up takes the turns of those steps.
    const struct {
        const char* letter;  // nullptr: a power-up lands
        std::vector<bool> picks;
    } drops[] = {{"0", {true, false, false}}, {nullptr, {true, false, false}}, {"1", {true, true, false}},
                 {nullptr, {true, true, false}}, {nullptr, {true, true, false}}, {"2", {true, true, true}},
                 {nullptr, {true, true, true}}};
    // Landed power-ups stay in the scene, so this is a running total. After letter 1 is picked the
    // offer steps over 0 and then 1, which gives two power-ups before letter 2 lands.
    std::size_t powerUps = 0;
    for (std::size_t i = 0; i < std::size(drops); ++i) {
        SCOPED_TRACE(i);
        // Taken before the wait, so the letter's distance is measured from where the camera stood
        // before those 3 or 15 seconds ran.
        const float cameraZ = gameplay().mainCamera->transform().position().z;
        RunSeconds(i == 0 ? 3.0 : 15.0);
        const std::vector<Ref<GameObject>> letters = Letters();
        if (!drops[i].letter) {
            EXPECT_TRUE(letters.empty());
            EXPECT_EQ(engine.FindGameObjectsWithTag(kDropName).size(), ++powerUps);
            continue;
        }
        ASSERT_EQ(letters.size(), 1u);
        EXPECT_EQ(engine.FindGameObjectsWithTag(kDropName).size(), powerUps) << "a letter takes the power-up's turn";
        EXPECT_EQ(letters[0]->name(), drops[i].letter);
        const glm::vec3 p = letters[0]->transform().position();
        // Both heights are compared exactly. The lower one is slightly less than 0.1f, so rounding
        // the literal would break the check.
        EXPECT_TRUE(p.y == 3.8f || p.y == 0.099999905f) << p.y;
        EXPECT_GT(p.z, cameraZ + 200.0f);
        Touch(*letters[0]);
        EXPECT_TRUE(Letters().empty());
        EXPECT_TRUE(hud().dailyChallengePopUp->activeSelf());
        EXPECT_EQ(StoredPicks(), drops[i].picks);
        RunSeconds(0.2);
        ExpectSlots(daily().DailyChallengeText_Image, drops[i].picks);
        const bool complete = drops[i].picks == std::vector<bool>{true, true, true};
        EXPECT_EQ(stats().RewardDailyChallenge(), complete ? kRewardWaiting : kRewardLocked);
    }
    EXPECT_TRUE(daily().isChallengeComplete);
    EXPECT_EQ(prefs.GetInt("Tallyhold:bool:isChallengeCompletePrefs"), 1);
    EXPECT_EQ(stats().GetRewardDailyChallenge(), 1);
    EXPECT_TRUE(ScriptDontDestory::Instance()->isDailyTaskComplete);
    EXPECT_EQ(TimesPlayed("alphabetSound"), 3);

    // The pause panel shows the countdown now instead of the word.
    ASSERT_TRUE(Press("PauseButton"));
    EXPECT_FALSE(hud().wordPannel->activeSelf());
    EXPECT_TRUE(hud().pauseTimer->activeSelf());
}

TEST_F(DailyChallenge, ANewDayStoresItsWordAndTheDaySeenInOneCommit) {
    clock->Set({2027, 1, 3, 12, 0, 0});
    // Cleared after the clock is set, so the list holds just what opening the panel writes.
    commits.clear();
    OpenPanel();
    const PreferenceCommits newDay = CommitsWith(commits, "LatestDaySeen");
    ASSERT_EQ(newDay.size(), 1u);
    // The word, the reward state and the day must share one commit. Split up, an interruption
    // between them could leave the new day stored with the old word or reward.
    for (const char* key : {"rewardDailyChallenge", "GetCurrentDayChellengedPrefs", "LastDay"}) {
        EXPECT_TRUE(newDay.front().changes.contains(key)) << key;
    }
}

TEST_F(DailyChallenge, TheLastLetterStoresTheWordDoneTheRewardWaitingAndTheStreakInOneCommit) {
    PlayerCollisionDetector::hurdlesIgnored = true;
    // Two of three letters and a streak of 2 are stored beforehand, so a single contact completes
    // the word and must raise the streak to 3.
    DataManager::data->SetIsAlphabetPick({true, true, false});
    stats().SetGetRewardDailyChallenge(2);
    BeginRun();
    RunUntilPlaying();
    ASSERT_EQ(daily().word().Alphabets.size(), 3u);
    GameObject& last = engine::Instantiate(daily().word().CollectableAlphabets.at(2));
    // The object's name is the letter's index in the word; the detector uses it to tell which pick
    // to record.
    last.SetName("2");
    commits.clear();
    Touch(last);

    const PreferenceCommits waiting = CommitsWith(commits, "rewardDailyChallenge");
    ASSERT_EQ(waiting.size(), 1u);
    const std::map<std::string, std::optional<engine::PreferenceValue>>& stored = waiting.front().changes;
    EXPECT_EQ(stored.at("rewardDailyChallenge"), engine::PreferenceValue(kRewardWaiting));
    EXPECT_EQ(stored.at("getRewardDailyChallenge"), engine::PreferenceValue(3)) << "the streak goes with it";
    EXPECT_EQ(stored.at("Tallyhold:bool:isChallengeCompletePrefs"), engine::PreferenceValue(1));
    EXPECT_EQ(stored.at("Tallyhold:bool:Quillbox:Bool:IsAlphabetPick2"), engine::PreferenceValue(1));
}

TEST_F(DailyChallenge, BeforeTheTutorialIsDoneNoLetterIsOffered) {
    prefs.SetInt("Tutorial", 0);
    BeginRun();
    RunUntilPlaying();
    // Drops come at 3 s and 18 s, so this wait passes two turns at which a letter could have been
    // offered.
    RunSeconds(18.1);
    EXPECT_TRUE(Letters().empty());
    EXPECT_EQ(daily().GetAlphabet(), nullptr);
    EXPECT_EQ(daily().currentIndex, 0) << "the offer waits at the first letter";
}

TEST_F(DailyChallenge, SevenCompletedDaysPayTheCycleOnceEachAndTheEighthStartsItAgain) {
    for (int day = 1; day <= 8; ++day) {
        SCOPED_TRACE(day);
        clock->Set(kTestDay.Plus(day * kDay));
        const Ref<DailyMissionPanelScript> panel = OpenPanel();
        EXPECT_TRUE(Shown("LockButton"));
        EXPECT_TRUE(Shown("WordPanel"));
        EXPECT_FALSE(Shown("TimerPanel"));
        for (std::size_t i = 0; i < daily().word().Alphabets.size(); ++i) daily().UpdateIndexValue(static_cast<int>(i));
        // Days 1 to 7 give streaks 1 to 7, and day 8 gives 0, which still has a reward of its own
        // in the table.
        const int streak = day % 8;
        EXPECT_EQ(stats().GetRewardDailyChallenge(), streak);
        EXPECT_EQ(stats().RewardDailyChallenge(), kRewardWaiting);
        EXPECT_FALSE(Shown("LockButton"));
        EXPECT_TRUE(Shown("TimerPanel"));
        EXPECT_FALSE(Shown("WordPanel"));

        DailyReward reward;
        ASSERT_TRUE(DailyRewardOf(streak, reward));
        const int coins = stats().CoinsCount();
        const int unicorns = stats().UnicornPurchase();
        const int sounds = TimesPlayed("alphabetSound");
        ASSERT_TRUE(Press("RewardButton"));
        EXPECT_EQ(stats().CoinsCount() - coins, reward.unicorns ? 0 : reward.amount);
        EXPECT_EQ(stats().UnicornPurchase() - unicorns, reward.unicorns ? reward.amount : 0);
        EXPECT_EQ(stats().RewardDailyChallenge(), kRewardCollected);
        EXPECT_FALSE(Shown("RewardButton"));
        EXPECT_EQ(TimesPlayed("alphabetSound"), sounds + 1);
        // The button is hidden by now, so its handler is called directly to show that a second
        // call pays nothing.
        panel->rewardBtnClick();
        EXPECT_EQ(stats().CoinsCount() - coins, reward.unicorns ? 0 : reward.amount) << "paid once";

        RunSeconds(1.1);
        EXPECT_EQ(manager().currentState, ScreenState::MainMenu);
        EXPECT_FALSE(DailyMissionPanelScript::Instance());
    }
}

TEST_F(DailyChallenge, TheMainMenuOpensThePanelAndItsBackButtonClosesItASecondLater) {
    ASSERT_TRUE(Press("DailyChallengeButton"));
    RunFrames(1);
    const Ref<DailyMissionPanelScript> panel = DailyMissionPanelScript::Instance();
    ASSERT_TRUE(panel);
    EXPECT_EQ(manager().currentState, ScreenState::DailyChallengePannel);
    EXPECT_EQ(FindNamed(panel->gameObject(), "Title")->GetComponent<engine::Text>()->text, "Daily Challenge");
    const int clicks = TimesPlayed("_buttonClickSound");
    ASSERT_TRUE(Press("BackButton"));
    EXPECT_EQ(TimesPlayed("_buttonClickSound"), clicks + 1);
    // The two waits bracket the one-second delay: the panel is still there after 0.9 s and gone
    // after 1.1 s.
    RunSeconds(0.9);
    EXPECT_TRUE(panel);
    RunSeconds(0.2);
    EXPECT_FALSE(panel);
    EXPECT_EQ(manager().currentState, ScreenState::MainMenu);
    EXPECT_EQ(manager().previousState, ScreenState::DailyChallengePannel);
}

TEST_F(DailyChallenge, ThePanelShowsTheRewardOfTheStreakAndTicksTheDaysDone) {
    const struct {
        // Ticks follow the streak from 0 to 7. A value outside the cycle, such as 12, shows the
        // same as 0: 1000 coins and no ticks.
        int streak;
        const char* label;
        bool unicorns;
        int ticks;
    } cases[] = {{0, "1000", false, 0}, {3, "8", true, 3}, {6, "6000", false, 6}, {7, "20", true, 7}, {12, "1000", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.streak);
        stats().SetGetRewardDailyChallenge(c.streak);
        const Ref<DailyMissionPanelScript> panel = OpenPanel();
        EXPECT_EQ(panel->rewardText->text, c.label);
        EXPECT_EQ(panel->unicornImage->activeSelf(), c.unicorns);
        EXPECT_EQ(panel->coinImage->activeSelf(), !c.unicorns);
        int ticks = 0;
        for (const Ref<GameObject>& tick : panel->doneTick) ticks += tick->activeSelf() ? 1 : 0;
        EXPECT_EQ(ticks, c.ticks);
        ClosePanel();
    }
}

TEST_F(DailyChallenge, TheCountdownShowsTheTimeLeftUntilLocalMidnightAndGoesOnWhilePaused) {
    const struct {
        // From 13:20:45 to midnight is 10 h 39 min 15 s. Minutes and seconds are padded to two
        // digits but hours are not, and midnight itself reads as a full 24 hours.
        engine::LocalTime at;
        const char* first;
        const char* second;
    } cases[] = {
        {{2026, 12, 23, 13, 20, 45}, "10 : 39 : 15", "10 : 39 : 14"},
        {{2026, 12, 23, 13, 55, 5}, "10 : 04 : 55", "10 : 04 : 54"},
        {{2026, 12, 23, 23, 59, 59}, "0 : 00 : 01", "24 : 00 : 00"},
        {{2026, 12, 24, 0, 0, 9}, "23 : 59 : 51", "23 : 59 : 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        clock->Set(c.at);
        // Storing the clock's own day as the last one played, with the word complete, sets the
        // panel up to open on the countdown instead of the letters.
        prefs.SetInt("LastDay", c.at.DayOfYear());
        prefs.SetInt("GetCurrentDayChellengedPrefs", 0);
        prefs.SetInt("Tallyhold:bool:isChallengeCompletePrefs", 1);
        OpenPanel();
        RunSeconds(0.2);
        ASSERT_TRUE(Shown("TimerPanel"));
        const Ref<GameObject> label = FindNamed(DailyMissionPanelScript::Instance()->gameObject(), "Countdown");
        const engine::Text& text = *label->GetComponent<engine::Text>();
        EXPECT_EQ(text.text, c.first);
        // With the scale at 0 scaled time stands still, yet the label must lose a second. The
        // scale is global, so it is put back to 1 before the next case.
        engine::Time::SetTimeScale(0.0f);
        RunSeconds(1.0);
        EXPECT_EQ(text.text, c.second);
        engine::Time::SetTimeScale(1.0f);
        ClosePanel();
    }
}

TEST_F(DailyChallenge, ALetterFromAnotherWordIsTakenWithoutRecordingAnything) {
    prefs.SetInt("Tutorial", 1);
    PlayerCollisionDetector::hurdlesIgnored = true;
    BeginRun();
    RunUntilPlaying();
    GameObject& stray = engine.Instantiate(content::LetterPickup('Q'));
    // The word has indexes 0 to 2, so 6 matches none of its letters. The pickup must still vanish
    // on contact, with the picks untouched and a line in the log.
    stray.SetName("6");
    const Ref<GameObject> letter(stray);
    Touch(stray);
    EXPECT_FALSE(letter);
    EXPECT_EQ(StoredPicks(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(log.contains("letter 6 is not in today's word"));
}

}  // namespace
