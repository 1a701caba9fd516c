/*
 * Checks what a single contact between the runner and a tagged hurdle leads to. A table pairs each
 * tag and runner state with one outcome; the fixture sets up that state through the preferences,
 * the power manager and the runner, then creates one object with the tag and touches it. The
 * outcome is translated into expectations on the game state, rewind, lane, unicorn run and
 * recorded hits, so a new rule needs only a new row. Just over a second is then run to see whether
 * the game-over screen appears.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "tests/game/gameplay/RunCoreFixture.h"

namespace {

// The runner's situation when it touches a hurdle.
struct State {
    bool tutorial = false;
    bool blinking = false;
    bool jetpack = false;
    bool rolling = false;
    bool unicorn = false;
};

// LaneBounce and BounceOnly lead to identical expectations: no crash, one recorded hit and a
// return to the previous lane. The two names only tell the Side Collider rows from the flying
// Trainx row.
enum class Outcome { Nothing, Crash, Rewind, UnicornSave, LaneBounce, CrashAndBounce, BounceOnly };

struct RuleCase {
    std::string name;
    std::string tag;
    State state;
    Outcome outcome;
};

// GoogleTest prints a parameter through this when a case fails. It has to sit in the namespace of
// RuleCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

const State kRunning{};
const State kTutorial{.tutorial = true};
const State kBlinking{.blinking = true};
const State kJetpack{.jetpack = true};
const State kRolling{.rolling = true};
const State kUnicorn{.unicorn = true};

// Rows that set two flags pin which rule wins. A jetpack alone passes over a Train, but with the
// unicorn added the hit is absorbed; rolling under a LargeBarigade wins over the unicorn, and the
// tutorial wins over both. Each name becomes a test name, so it must be unique and hold no spaces
// or punctuation.
const std::vector<RuleCase> kRules{
    {"TrainCrashes", "Train", kRunning, Outcome::Crash},
    {"TrainRewindsInTheTutorial", "Train", kTutorial, Outcome::Rewind},
    {"TrainRewindsInTheTutorialWithoutLookingAtTheUnicorn", "Train", {.tutorial = true, .unicorn = true}, Outcome::Rewind},
    {"TrainIsIgnoredWhileBlinking", "Train", kBlinking, Outcome::Nothing},
    {"TrainIsFlownOver", "Train", kJetpack, Outcome::Nothing},
    {"TrainIsNotRolledUnder", "Train", kRolling, Outcome::Crash},
    {"TrainIsAbsorbedByTheUnicorn", "Train", kUnicorn, Outcome::UnicornSave},
    {"TrainIsAbsorbedByTheUnicornAlsoWhileFlying", "Train", {.jetpack = true, .unicorn = true}, Outcome::UnicornSave},
    {"SmallBarigadeCrashes", "SmallBarigade", kRunning, Outcome::Crash},
    {"SmallBarigadeIsNotRolledUnder", "SmallBarigade", kRolling, Outcome::Crash},
    {"SmallBarigadeIsFlownOver", "SmallBarigade", kJetpack, Outcome::Nothing},
    {"SmallBarigadeIsAbsorbedByTheUnicorn", "SmallBarigade", kUnicorn, Outcome::UnicornSave},
    {"SmallBarigadeIsIgnoredWhileBlinking", "SmallBarigade", kBlinking, Outcome::Nothing},
    {"SmallBarigadeRewindsInTheTutorial", "SmallBarigade", kTutorial, Outcome::Rewind},
    {"LargeBarigadeCrashes", "LargeBarigade", kRunning, Outcome::Crash},
    {"LargeBarigadeIsRolledUnder", "LargeBarigade", kRolling, Outcome::Nothing},
    {"LargeBarigadeIsRolledUnderOnTheUnicorn", "LargeBarigade", {.rolling = true, .unicorn = true}, Outcome::Nothing},
    {"LargeBarigadeIsAbsorbedByTheUnicorn", "LargeBarigade", kUnicorn, Outcome::UnicornSave},
    {"LargeBarigadeIsFlownOver", "LargeBarigade", kJetpack, Outcome::Nothing},
    {"LargeBarigadeIsIgnoredWhileBlinking", "LargeBarigade", kBlinking, Outcome::Nothing},
    {"LargeBarigadeRewindsInTheTutorialEvenRolling", "LargeBarigade", {.tutorial = true, .rolling = true}, Outcome::Rewind},
    {"TutorialBarigadeRewindsWhateverTheTutorialKey", "LargeBarigadeTut", kRunning, Outcome::Rewind},
    {"TutorialBarigadeIsRolledUnder", "LargeBarigadeTut", kRolling, Outcome::Nothing},
    {"TutorialBarigadeIsIgnoredWhileBlinking", "LargeBarigadeTut", kBlinking, Outcome::Nothing},
    {"TrainxCrashesAndBounces", "Trainx", kRunning, Outcome::CrashAndBounce},
    {"TrainxCrashesWhileBlinking", "Trainx", kBlinking, Outcome::CrashAndBounce},
    {"TrainxIsNotAbsorbedByTheUnicorn", "Trainx", kUnicorn, Outcome::CrashAndBounce},
    {"TrainxIsNotAbsorbedByTheUnicornWhileFlying", "Trainx", {.jetpack = true, .unicorn = true}, Outcome::CrashAndBounce},
    {"TrainxOnlyBouncesAFlyingRunner", "Trainx", kJetpack, Outcome::BounceOnly},
    {"TrainxRewindsInTheTutorial", "Trainx", kTutorial, Outcome::Rewind},
    {"SideColliderBounces", "Side Collider", kRunning, Outcome::LaneBounce},
    {"SideColliderBouncesAFlyingRunner", "Side Collider", kJetpack, Outcome::LaneBounce},
    {"SideColliderIsIgnoredWhileBlinking", "Side Collider", kBlinking, Outcome::Nothing},
    {"SideColliderBouncesInTheTutorial", "Side Collider", kTutorial, Outcome::LaneBounce},
};

class ContactRules : public RunCoreFixture, public ::testing::WithParamInterface<RuleCase> {
protected:
    void Enter(const State& state) {
        // The key runs the other way round from the flag: 0 puts the run in the tutorial, 1 takes
        // it out.
        prefs.SetInt("Tutorial", state.tutorial ? 0 : 1);
        // Also inverted, and static, so it is written for both values; otherwise a blinking case
        // could leak into the next one.
        GameManager::BlinkingCol = !state.blinking;
        powers().isJetpackEnabled = state.jetpack;
        runner().isRolling = state.rolling;
        if (state.unicorn) {
            powers().isUnicornRunPower = true;
            runner().playerFBX->SetActive(false);
            runner().unicornFBX->SetActive(true);
        }
        // A speed above zero makes the stop on a rewind visible.
        runner().speed = 50.0f;
        // The two lanes must differ, or a bounce from 2 back to 1 could not be told from staying
        // put.
        runner().previousLane = 1;
        runner().currentLane = 2;
        Game::gameState = Game::GameState::Playing;
    }
};

TEST_P(ContactRules, HurdleContact) {
    const RuleCase& c = GetParam();
    Enter(c.state);
    engine::BoxCollider& hurdle = Thing(c.tag);
    Touch(hurdle);

    const Outcome o = c.outcome;
    // CrashAndBounce counts in both groups, so a Trainx hit on a plain runner must end the game
    // and also leave the runner in lane 1.
    const bool crash = o == Outcome::Crash || o == Outcome::CrashAndBounce;
    const bool bounce = o == Outcome::LaneBounce || o == Outcome::CrashAndBounce || o == Outcome::BounceOnly;
    EXPECT_EQ(Game::gameState == Game::GameState::GameOver, crash);
    EXPECT_EQ(DeathOnePlaying(), crash);
    EXPECT_EQ(engine.FindObjectOfType<TimeBody>()->isRewinding, o == Outcome::Rewind);
    if (o == Outcome::Rewind) {
        EXPECT_EQ(runner().speed, 0.0f);
    }
    EXPECT_EQ(runner().currentLane, bounce ? 1 : 2);
    if (o == Outcome::UnicornSave) {
        EXPECT_FALSE(powers().isUnicornRunPower) << "the unicorn run ends with the hit it absorbed";
        EXPECT_EQ(Game::gameState, Game::GameState::Playing) << "the relay set the run going again";
        EXPECT_TRUE(hud().doubleTapSpriteAnim->activeSelf());
        EXPECT_TRUE(gameplay().playerSaveParticle->activeSelf());
        EXPECT_FALSE(hud().doubleTapPower->activeSelf());
    } else {
        // Outside a save the flag must be just as Enter left it: a Trainx crash during a unicorn
        // run still finds it true.
        EXPECT_EQ(powers().isUnicornRunPower, c.state.unicorn);
    }
    // Exactly one hit is expected for anything but Nothing, so saves, bounces and rewinds are
    // recorded as well as crashes.
    EXPECT_EQ(hits, o == Outcome::Nothing ? std::vector<std::string>{} : std::vector<std::string>{c.tag});

    RunSeconds(1.1);
    EXPECT_EQ(ShownState(ScreenState::GameOver), crash) << "the game-over screen follows a crash after a second";
}

INSTANTIATE_TEST_SUITE_P(ByTagAndState, ContactRules, ::testing::ValuesIn(kRules),
                         [](const ::testing::TestParamInfo<RuleCase>& rule) { return rule.param.name; });

}  // namespace
