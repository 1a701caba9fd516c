/*
 * Feeds simulated fingers, mouse and keys to the gesture recognisers and checks what the runner
 * and the stock of unicorn charges do in response. A templated fixture builds a run with one
 * recogniser in it, and small helpers in the derived fixtures turn a gesture into input events
 * spread over frames. No test asks a recogniser what it saw: the outcome is read from the runner's
 * lane, roll and jump state and from the saved charge count. That state lasts from one table case
 * to the next, so loops that change it put the lane or the unicorn flag back and let time pass
 * before the next case.
 */
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/progress/GameStats.h"
#include "game/runner/DoubleTapScript.h"
#include "game/runner/KeyboardControls.h"
#include "game/runner/SwipeControl.h"
#include "game/runner/SwipeController.h"
#include "game/runner/TimeBody.h"
#include "game/screens/run/HudController.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

constexpr glm::vec2 kCentre{540.0f, 960.0f};  // of the default 1080x1920 screen
// Must stay above what one test spends: the table of tap distances and pauses uses two charges,
// which leaves one in stock.
constexpr int kCharges = 3;

// A run being played on the run screen, with the HUD parts a double tap touches, unicorn
// charges to spend, and the recogniser under test.
template <class Recogniser>
class GestureFixture : public GameSceneFixture {
protected:
    // The HUD, the recogniser and the saved counts are all in place before Play() and the first
    // two frames, so a test body starts with the run already going and no gesture pending.
    GestureFixture() {
        engine::GameObject& hudObject = engine.CreateObject("HUD");
        HudController& hud = hudObject.AddComponent<HudController>();
        hud.pausePanel = engine.CreateObject("Pause", &hudObject.transform());
        // An active pause panel stops SwipeControl from counting taps, so it has to start hidden
        // for the double-tap tests to work.
        hud.pausePanel->SetActive(false);
        hud.doubleTapPowerBar = engine.CreateObject("Bar", &hudObject.transform()).AddComponent<engine::Image>();
        engine.Find("Controls")->SetActive(false);  // the scene's own recognisers stay out of the way
        engine.CreateObject("Gestures").AddComponent<Recogniser>();
        manager().currentState = GameManager::GameState::HUDController;
        manager().gameStats->SetFirstTimeDoubleTapPower(1);  // no first-start gift on the menu
        manager().gameStats->SetUnicornPurchase(kCharges);
        Play();
        RunFrames(2);
    }

    // The command the runner took, read from its state; "none" when it took none.
    std::string Command() {
        // Lane 1 is the middle, so this reports where the runner is, not which swipe came last: a
        // right swipe followed by a left one reads as "none". The lane is also looked at first, so
        // a runner jumping in a side lane reads as "Left" or "Right". Tests that expect several
        // commands in a row therefore set currentLane back to 1.
        if (runner().currentLane == 0) return "Left";
        if (runner().currentLane == 2) return "Right";
        if (runner().isRolling) return "Down";
        if (runner().hasJumpedFromGround) return "Up";
        return "none";
    }
    // Stays true for the rest of the test once a charge is gone. Loops in which some cases spend a
    // charge compare ChargesSpent() before and after instead.
    bool UnicornStarted() { return manager().gameStats->UnicornPurchase() < kCharges; }
    int ChargesSpent() { return kCharges - manager().gameStats->UnicornPurchase(); }
};

// --- SwipeControl: the pointer's press and release ------------------------------------

class SwipeControlTest : public GestureFixture<SwipeControl> {
protected:
    // The first finger pressed at `from`, lifted at `to` after `hold` seconds of game time.
    void Stroke(glm::vec2 from, glm::vec2 to, double hold = 0.1) {
        // The press gets a frame of its own. The release is then delivered in a single frame that
        // is `hold` seconds long, which is what sets the length of the press. No move is sent in
        // between, so the whole displacement arrives with the lift.
        input->FingerDown(0, from);
        RunFrames(1);
        input->FingerUp(0, to);
        engine.RunFrame(hold);
    }
    void Tap(double hold = 0.1) { Stroke(kCentre, kCentre, hold); }
};

// One stroke direction and the command it should give. The name also becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct AngleCase {
    const char* name;
    // 0 is left, 90 is vertical and 180 is right. Whether the vertical part goes up or down comes
    // from `upward`, so 60 stands for two different strokes.
    float angle;  // degrees from the leftward direction
    bool upward;
    const char* command;
};

// WithParamInterface adds only the parameter. The fixture already derives from the test base
// class, so TestWithParam would bring that base in a second time.
class SwipeControlAngleTest : public SwipeControlTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(SwipeControlAngleTest, GivesTheCommandOfItsBand) {
    const AngleCase& c = GetParam();
    const float radians = glm::radians(c.angle);
    // Positive y is up the screen. At 60 degrees upward this gives about (-50, 87), mostly up and
    // a little left. The length is 100 pixels at every angle, far beyond the 20 that make a swipe,
    // so only the direction decides.
    const glm::vec2 move = 100.0f * glm::vec2(-std::cos(radians), (c.upward ? 1.0f : -1.0f) * std::sin(radians));
    Stroke(kCentre, kCentre + move);
    EXPECT_EQ(Command(), c.command);
    // A swipe in the band that has no command must log exactly one error containing its angle to
    // one decimal, such as "60.0" for DownAndLeftAt60. A swipe that gives a command must log none.
    if (Command() == "none") {
        char angle[16];
        std::snprintf(angle, sizeof angle, "%.1f", c.angle);
        ASSERT_EQ(log.errors().size(), 1u);
        EXPECT_NE(log.errors().front().find(angle), std::string::npos) << log.errors().front();
    } else {
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    }
}

// The bands differ between up and down. Upward strokes are split near 45 and 135 into Left, Up and
// Right. Downward strokes still give Left at 30, then nothing at 60 and 66, and Down only from
// about 67 to 135. Cases sit on either side of each edge, never on it, so rounding in the angle
// cannot flip a result.
INSTANTIATE_TEST_SUITE_P(
    Angles, SwipeControlAngleTest,
    ::testing::Values(AngleCase{"StraightLeft", 0.0f, true, "Left"},
                      AngleCase{"LeftAndDownAt30", 30.0f, false, "Left"},
                      AngleCase{"LeftAndUpJustUnder45", 44.0f, true, "Left"},
                      AngleCase{"UpAndLeftJustOver45", 46.0f, true, "Up"},
                      AngleCase{"UpAndLeftAt60", 60.0f, true, "Up"},
                      AngleCase{"StraightUp", 90.0f, true, "Up"},
                      AngleCase{"UpAndRightJustOver135", 136.0f, true, "Right"},
                      AngleCase{"DownAndLeftAt60", 60.0f, false, "none"},
                      AngleCase{"DownAndLeftJustUnder67", 66.0f, false, "none"},
                      AngleCase{"DownAndLeftJustOver67", 69.0f, false, "Down"},
                      AngleCase{"StraightDown", 90.0f, false, "Down"},
                      AngleCase{"DownAndRightAt60", 120.0f, false, "Down"},
                      AngleCase{"DownAndRightJustUnder135", 134.0f, false, "Down"},
                      AngleCase{"RightAndDownJustOver135", 136.0f, false, "Right"},
                      AngleCase{"RightAndUpAt30", 150.0f, true, "Right"},
                      AngleCase{"StraightRight", 180.0f, true, "Right"}),
    [](const ::testing::TestParamInfo<AngleCase>& param) { return std::string(param.param.name); });

TEST_F(SwipeControlTest, UnderTwentyPixelsIsATapAndTwentyIsASwipe) {
    prefs.SetInt("Tutorial", 1);
    Stroke(kCentre, kCentre + glm::vec2(19.0f, 0.0f));
    Stroke(kCentre, kCentre + glm::vec2(0.0f, -19.0f));
    EXPECT_EQ(Command(), "none");
    EXPECT_TRUE(UnicornStarted());  // two taps

    // On the 1080-wide screen one pixel is one point, so this stroke lies exactly on the
    // threshold, which belongs to the swipe.
    Stroke(kCentre, kCentre + glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(Command(), "Right");
}

TEST_F(SwipeControlTest, AMouseDragIsASwipeToo) {
    input->MouseDown(kCentre);
    RunFrames(6);
    // The button comes up 80 pixels to the left with no move reported before it, so the release
    // position alone has to be enough for a swipe.
    input->MouseUp(kCentre - glm::vec2(80.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(Command(), "Left");
}

TEST_F(SwipeControlTest, APressCountsAsATapFromTwentyNineMilliseconds) {
    prefs.SetInt("Tutorial", 1);
    const struct {
        double hold;
        bool counted;
    } cases[] = {{0.028, false}, {0.030, true}};
    // Each case taps twice because a single tap spends nothing. The holds lie one millisecond on
    // either side of the limit, so only the second pair may cost a charge.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hold);
        const int spent = ChargesSpent();
        Tap(c.hold);
        Tap(c.hold);
        EXPECT_EQ(ChargesSpent() - spent, c.counted ? 1 : 0);
        // A ride in progress blocks the next one, so it is ended by hand to keep one case from
        // hiding the result of another.
        powers().isUnicornRunPower = false;
        Stroke(kCentre, kCentre + glm::vec2(0.0f, 100.0f), c.hold);  // a swipe clears the count
        RunSeconds(1.0);
    }
}

TEST_F(SwipeControlTest, TwoQuickTapsOnOneSpotStartTheUnicornOnceTheTutorialIsDone) {
    Tap();
    Tap();
    EXPECT_FALSE(UnicornStarted());  // the tutorial is still on

    prefs.SetInt("Tutorial", 1);
    // Lets the first pair go stale. Without the wait, the next tap could pair with one made while
    // the tutorial was on, and the charge would not prove that two new taps are needed.
    RunSeconds(1.0);
    Tap();
    Tap();
    EXPECT_TRUE(powers().isUnicornRunPower);
    EXPECT_EQ(ChargesSpent(), 1);

    Tap();
    Tap();  // a unicorn run is on: the taps start nothing more
    EXPECT_EQ(ChargesSpent(), 1);
}

TEST_F(SwipeControlTest, TapsTooFarApartInTimeOrPlaceNeverSpendACharge) {
    prefs.SetInt("Tutorial", 1);
    const struct {
        const char* name;
        double pause;      // between the first tap's release and the second tap's press
        // The accepted offset of (60, 40) is about 72 pixels long and the refused one is 400, so
        // the allowed distance lies somewhere between them.
        glm::vec2 offset;  // of the second tap from the first
        bool counted;
    } cases[] = {
        {"quick, same spot", 0.05, {0.0f, 0.0f}, true},
        {"quick, a finger's width off", 0.05, {60.0f, 40.0f}, true},
        {"half a second apart", 0.5, {0.0f, 0.0f}, false},
        {"ten seconds apart", 10.0, {0.0f, 0.0f}, false},
        {"quick, across the screen", 0.05, {400.0f, 0.0f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int spent = ChargesSpent();
        Tap();
        RunSeconds(c.pause);
        Stroke(kCentre + c.offset, kCentre + c.offset);
        EXPECT_EQ(ChargesSpent() - spent, c.counted ? 1 : 0);
        powers().isUnicornRunPower = false;
        // Longer than the half second that already separates two taps, so the last tap of this
        // case cannot pair with the first of the next.
        RunSeconds(1.0);
    }
}

TEST_F(SwipeControlTest, ASwipeIsNeverATapAndEndsTheRunOfTaps) {
    prefs.SetInt("Tutorial", 1);
    Tap();
    RunSeconds(0.05);
    Stroke(kCentre, kCentre + glm::vec2(100.0f, 0.0f));
    EXPECT_FALSE(UnicornStarted());
    EXPECT_EQ(Command(), "Right");

    // Brings the runner back to the middle lane, then a lone tap follows. If the tap made before
    // the swipes were still counted, this one would complete a pair and start the unicorn.
    Stroke(kCentre, kCentre - glm::vec2(100.0f, 0.0f));
    Tap();
    EXPECT_FALSE(UnicornStarted());
}

TEST_F(SwipeControlTest, ThePausePanelStopsTapCountingButNotSwipes) {
    prefs.SetInt("Tutorial", 1);
    // The game phase stays at Playing, so the panel is the only thing that can stop the two taps.
    HudController::Instance()->pausePanel->SetActive(true);
    Tap();
    Tap();
    Stroke(kCentre, kCentre + glm::vec2(100.0f, 0.0f));
    EXPECT_FALSE(UnicornStarted());
    EXPECT_EQ(Command(), "Right");
}

TEST_F(SwipeControlTest, SwipesCountOnlyOnTheRunScreenWhilePlayingAndNotRewinding) {
    const struct {
        const char* name;
        GameManager::GameState screen;
        Game::GameState phase;
        bool rewinding;
    } cases[] = {
        {"main menu", GameManager::GameState::MainMenu, Game::GameState::Playing, false},
        {"paused", GameManager::GameState::HUDController, Game::GameState::Pause, false},
        {"before the start", GameManager::GameState::HUDController, Game::GameState::Start, false},
        {"rewinding", GameManager::GameState::HUDController, Game::GameState::Playing, true},
    };
    // Each case breaks one of the three conditions and keeps the other two, so a failure points at
    // the condition that was not checked. The lane needs no reset, since no case may move the
    // runner.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager().currentState = c.screen;
        Game::gameState = c.phase;
        runner().GetComponent<TimeBody>()->isRewinding = c.rewinding;
        Stroke(kCentre, kCentre + glm::vec2(100.0f, 0.0f));
        EXPECT_EQ(Command(), "none");
    }
    // Swipes that are ignored for these reasons must also be silent, unlike a swipe whose angle
    // has no command.
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

TEST_F(SwipeControlTest, APressBegunBeforePlayGivesNothing) {
    prefs.SetInt("Tutorial", 1);
    const struct {
        const char* name;
        Game::GameState before;
        glm::vec2 lift;  // where the finger lifts, from where it went down
    } cases[] = {
        {"held still through the countdown", Game::GameState::Start, {0.0f, 0.0f}},
        {"moved after the countdown", Game::GameState::Start, {200.0f, 0.0f}},
        {"held still through a pause", Game::GameState::Pause, {0.0f, 0.0f}},
        {"moved after a pause", Game::GameState::Pause, {0.0f, 200.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tap();  // an earlier tap, which a held press must not pair with
        RunSeconds(0.1);
        Game::gameState = c.before;
        input->FingerDown(0, kCentre + glm::vec2(0.0f, 300.0f));
        RunSeconds(0.5);
        // Play starts while the finger is still down. The press must stay void until it is lifted,
        // however long the finger remains on the screen afterwards.
        Play();
        RunFrames(3);
        // The move gets its own frame before the lift, so the recogniser could wrongly act either
        // during the drag or at the release, and both would be caught.
        input->FingerMove(0, kCentre + glm::vec2(0.0f, 300.0f) + c.lift);
        RunFrames(1);
        input->FingerUp(0, kCentre + glm::vec2(0.0f, 300.0f) + c.lift);
        RunFrames(1);
        EXPECT_EQ(Command(), "none");
        EXPECT_FALSE(UnicornStarted());
        RunSeconds(1.0);
    }
}

TEST_F(SwipeControlTest, ASlowDragActsAsSoonAsItPassesTheThreshold) {
    input->FingerDown(0, kCentre);
    RunFrames(1);
    // 5 pixels a frame for 0.3 s: past 20 points of the 1080-wide screen at the fourth frame.
    std::vector<std::string> commands;
    for (int frame = 1; frame <= 18; ++frame) {
        input->FingerMove(0, kCentre + glm::vec2(5.0f * static_cast<float>(frame), 0.0f));
        RunFrames(1);
        commands.push_back(Command());
    }
    // Index 2 is the third frame, at 15 pixels, and index 3 is the fourth, at exactly 20. The
    // command has to come in that frame and not at the lift.
    EXPECT_EQ(commands.at(2), "none");
    EXPECT_EQ(commands.at(3), "Right");
    EXPECT_EQ(commands.back(), "Right");
    input->FingerUp(0, kCentre + glm::vec2(90.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(runner().currentLane, 2);  // once a press, not again at the lift

    // A drag that goes on far past the threshold still steps one lane.
    input->FingerDown(0, kCentre);
    RunFrames(1);
    for (int frame = 1; frame <= 10; ++frame) {
        input->FingerMove(0, kCentre - glm::vec2(40.0f * static_cast<float>(frame), 0.0f));
        RunFrames(1);
    }
    input->FingerUp(0, kCentre - glm::vec2(400.0f, 0.0f));
    RunFrames(1);
    // The runner started this drag in lane 2. One step leaves it in lane 1, while a second step
    // anywhere in the 400 pixels would have taken it to lane 0.
    EXPECT_EQ(runner().currentLane, 1);
}

TEST_F(SwipeControlTest, TheThresholdIsInPointsOfTheScreensWidth) {
    const struct {
        int width;
        int height;
        float pixels;  // 20 points
    } cases[] = {{540, 960, 10.0f}, {1080, 1920, 20.0f}, {2160, 3840, 40.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        input->SetScreenSize(c.width, c.height);
        const glm::vec2 centre(c.width / 2.0f, c.height / 2.0f);
        // The limit in pixels is 20 x width / 1080, so 10 pixels at a width of 540 and 40 at 2160.
        // One pixel less must give nothing, and the exact value must give the swipe.
        Stroke(centre, centre + glm::vec2(c.pixels - 1.0f, 0.0f));
        EXPECT_EQ(Command(), "none");
        Stroke(centre, centre + glm::vec2(c.pixels, 0.0f));
        EXPECT_EQ(Command(), "Right");
        RunSeconds(0.5);
        runner().currentLane = 1;
    }
}

TEST_F(SwipeControlTest, APressThatARewindInterruptsGivesNothing) {
    input->FingerDown(0, kCentre);
    RunFrames(1);
    // One frame of rewinding is enough to void the press. The further 100 pixels moved after it
    // ends, and the lift itself, must not bring it back.
    runner().GetComponent<TimeBody>()->isRewinding = true;
    input->FingerMove(0, kCentre + glm::vec2(100.0f, 0.0f));
    RunFrames(1);
    runner().GetComponent<TimeBody>()->isRewinding = false;
    input->FingerMove(0, kCentre + glm::vec2(200.0f, 0.0f));
    RunFrames(1);
    input->FingerUp(0, kCentre + glm::vec2(200.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(Command(), "none");
}

// --- SwipeController: the moving finger -----------------------------------------------

class SwipeControllerTest : public GestureFixture<SwipeController> {
protected:
    // Moves the first finger from the centre by a fraction of the screen width in ten
    // frames; returns the command taken before the finger lifts.
    std::string Drag(glm::vec2 widths) {
        // Both axes are scaled by the width, so equal fractions make a true diagonal in pixels:
        // (0.03, 0.03) is 32.4 pixels each way.
        const glm::vec2 end = kCentre + widths * 1080.0f;
        input->FingerDown(0, kCentre);
        RunFrames(1);
        for (int step = 1; step <= 10; ++step) {
            input->FingerMove(0, glm::mix(kCentre, end, step / 10.0f));
            RunFrames(1);
        }
        // Read while the finger is still down, so a recogniser that waited for the lift would
        // report "none" here.
        const std::string before = Command();
        input->FingerUp(0, end);
        RunFrames(1);
        return before;
    }
};

TEST_F(SwipeControllerTest, AFingerPastTwoPercentOfTheWidthGivesItsCommandWhileMoving) {
    // Two per cent of the width is 21.6 pixels. The 0.022 case moves 23.8, which passes that but
    // would fall short of two per cent of the height, 38.4 pixels. The last case is about 19.5
    // pixels long and stays below the limit.
    const struct {
        glm::vec2 widths;
        const char* command;
    } cases[] = {
        {{0.03f, 0.02f}, "Right"},  {{-0.03f, 0.02f}, "Left"}, {{0.02f, 0.03f}, "Up"},
        {{0.02f, -0.03f}, "Down"},  {{0.03f, 0.03f}, "Right"},  // an exact diagonal is horizontal
        {{-0.03f, -0.03f}, "Left"}, {{0.022f, 0.0f}, "Right"},   // 2.2% of the width, 1.2% of the height
        {{0.015f, 0.01f}, "none"},  // 1.8% of the width
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(" ") + std::to_string(c.widths.x) + "," + std::to_string(c.widths.y));
        EXPECT_EQ(Drag(c.widths), c.command);
        RunSeconds(1.0);  // the jump lands, the roll ends
        runner().currentLane = 1;
    }
}

TEST_F(SwipeControllerTest, FiresOncePerTouch) {
    // Starting at the left edge leaves room for two steps, so firing twice would show as lane 2.
    // The drag is about 100 pixels long and passes the 21.6-pixel limit at its third step, which
    // leaves seven more frames in which it could fire again.
    runner().currentLane = 0;
    EXPECT_EQ(Drag({0.09f, 0.02f}), "none");  // one step right: the middle lane
    EXPECT_EQ(runner().currentLane, 1);
}

TEST_F(SwipeControllerTest, ASecondFingerStopsTheSwipe) {
    input->FingerDown(0, kCentre);
    input->FingerDown(1, kCentre + glm::vec2(300.0f, 0.0f));
    RunFrames(1);
    // 100 pixels is far beyond the 21.6 that one finger needs, so only the second finger can be
    // what holds the command back.
    input->FingerMove(0, kCentre + glm::vec2(100.0f, 0.0f));
    RunFrames(1);
    EXPECT_EQ(Command(), "none");
}

// --- DoubleTapScript: the tap count of the first finger --------------------------------

class DoubleTapScriptTest : public GestureFixture<DoubleTapScript> {
protected:
    // A finger on the screen for `frames` frames, lifted, then `gap` frames with no finger.
    void Tap(glm::vec2 at, int frames = 2, int gap = 2) {
        input->FingerDown(0, at);
        RunFrames(frames);
        input->FingerUp(0, at);
        // One frame handles the release and `gap` more pass with no touch. With the defaults, a
        // press follows the previous one after 2 + 1 + 2 = 5 frames, about 0.08 s.
        RunFrames(1 + gap);
    }
};

TEST_F(DoubleTapScriptTest, TwoQuickTapsAtOnePlaceStartTheUnicornAMomentAfterTheFirst) {
    Tap(kCentre);
    Tap(kCentre);
    // The two taps take ten frames and the first release falls in the third, so only about 0.12 s
    // of the 0.2 s wait has passed. The Tutorial setting is not touched here, unlike in the
    // SwipeControl tests that expect a charge to be spent.
    EXPECT_FALSE(UnicornStarted());  // the decision waits 0.2 s after the first release
    RunSeconds(0.2);
    EXPECT_TRUE(powers().isUnicornRunPower);
    // A further second shows that the same pair of taps is not acted on again.
    RunSeconds(1.0);
    EXPECT_EQ(ChargesSpent(), 1);
}

TEST_F(DoubleTapScriptTest, TapsThatDoNotCountUpStartNothing) {
    const struct {
        const char* name;
        glm::vec2 second;
        int frames;
        int gap;
    } cases[] = {
        {"far apart", kCentre + glm::vec2(100.0f, 0.0f), 2, 2},
        {"too slow", kCentre, 2, 20},   // the second press 0.38 s after the first
        {"long presses", kCentre, 13, 1},  // counted up, but each touch lasts 0.23 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(kCentre, c.frames, c.gap);
        Tap(c.second, c.frames, c.gap);
        // Outlasts the 0.2 s decision delay, so a start that was merely late would still be
        // caught.
        RunSeconds(0.5);
        EXPECT_FALSE(UnicornStarted());
    }
}

TEST_F(DoubleTapScriptTest, NothingStartsAfterACrashOrDuringAUnicornRun) {
    const struct {
        const char* name;
        Game::GameState phase;
        bool unicornOn;
    } cases[] = {{"crashed", Game::GameState::GameOver, false}, {"riding", Game::GameState::Playing, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::gameState = c.phase;
        // Setting the flag by hand takes no charge, so UnicornStarted() still turns true only if
        // the taps themselves spend one.
        powers().isUnicornRunPower = c.unicornOn;
        Tap(kCentre);
        Tap(kCentre);
        RunSeconds(0.5);
        EXPECT_FALSE(UnicornStarted());
    }
}

// --- KeyboardControls ---------------------------------------------------------------------

class KeyboardControlsTest : public GestureFixture<KeyboardControls> {
protected:
    // A running total for the whole test, so callers take it before a jump and compare the
    // difference.
    int jumpSounds() const { return TimesPlayed("_jumpSound"); }
    void Press(engine::Key key) {
        input->KeyDown(key);
        RunFrames(1);
        input->KeyUp(key);
        RunFrames(1);
    }
};

TEST_F(KeyboardControlsTest, ArrowsAndLettersAreTheFourSwipes) {
    using engine::Key;
    const struct {
        Key key;
        const char* command;
    } cases[] = {{Key::Up, "Up"},     {Key::W, "Up"},     {Key::Down, "Down"},   {Key::S, "Down"},
                 {Key::Left, "Left"}, {Key::A, "Left"},   {Key::Right, "Right"}, {Key::D, "Right"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Press(c.key);
        EXPECT_EQ(Command(), c.command);
        RunSeconds(1.0);
        // A lane change does not undo itself, and Command() would go on reporting the side lane
        // for the keys that follow.
        runner().currentLane = 1;
    }

    runner().currentLane = 2;
    input->KeyDown(Key::Left);
    input->KeyDown(Key::A);
    RunFrames(1);
    // Both keys go down in the same frame. Had each of them given a command, the runner would have
    // gone from lane 2 to lane 0.
    EXPECT_EQ(runner().currentLane, 1);  // one command for both
}

TEST_F(KeyboardControlsTest, KeysSteerOnlyWhilePlayingOnTheRunScreenAndNotRewinding) {
    const struct {
        const char* name;
        GameManager::GameState screen;
        Game::GameState phase;
        bool rewinding;
    } cases[] = {{"main menu", GameManager::GameState::MainMenu, Game::GameState::Playing, false},
                 {"paused", GameManager::GameState::HUDController, Game::GameState::Pause, false},
                 {"rewinding", GameManager::GameState::HUDController, Game::GameState::Playing, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager().currentState = c.screen;
        Game::gameState = c.phase;
        runner().GetComponent<TimeBody>()->isRewinding = c.rewinding;
        // One sideways key and one jump key are tried in each case, so a guard that covers only
        // one kind of command fails.
        Press(engine::Key::Right);
        Press(engine::Key::W);
        EXPECT_EQ(Command(), "none");
    }
}

TEST_F(KeyboardControlsTest, AJumpAskedJustBeforeLandingIsCarriedOutOnLanding) {
    // The rise takes jumpSpeed / gravity and the fall back to the same height takes as long again.
    const double airTime = 2.0 * runner().tuning.jumpSpeed / runner().tuning.gravity;
    const struct {
        double before;  // seconds before the landing
        // A jump asked 0.12 s before the landing is kept and one asked 0.3 s before it is dropped,
        // so the time a command is held lies between the two.
        bool carriedOut;
    } cases[] = {{0.05, true}, {0.12, true}, {0.3, false}, {0.45, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        const int buffered = runner().bufferedCommands;
        const int sounds = jumpSounds();
        input->KeyDown(engine::Key::Up);
        RunFrames(1);  // takes off
        input->KeyUp(engine::Key::Up);
        // The extra 1/60 is the frame already spent on taking off, so the second press comes
        // `before` seconds ahead of the landing.
        RunSeconds(airTime - c.before - 1.0 / 60.0);
        ASSERT_FALSE(runner().controller->isGrounded());
        Press(engine::Key::Up);
        EXPECT_EQ(jumpSounds() - sounds, 1) << "no second take-off in the air";
        RunSeconds(c.before + 0.1);  // landed, and off again or running
        EXPECT_EQ(!runner().controller->isGrounded(), c.carriedOut);
        EXPECT_EQ(runner().bufferedCommands - buffered, c.carriedOut ? 1 : 0);
        EXPECT_EQ(jumpSounds() - sounds, c.carriedOut ? 2 : 1);
        // Long enough for a carried-out second jump to land, so the next case takes off from the
        // ground.
        RunSeconds(1.5);
    }
}

TEST_F(KeyboardControlsTest, ARollAskedWhileFlyingDownIsCarriedOutOnLanding) {
    const struct {
        float height;  // of the fall: 1 takes 0.13 s, 6 takes 0.32 s
        bool carriedOut;
    } cases[] = {{1.0f, true}, {6.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const int buffered = runner().bufferedCommands;
        // The end of a jetpack flight: the runner comes down with the flying clip on.
        runner().transform().SetPosition(position() + glm::vec3(0.0f, c.height, 0.0f));
        // With the height and the clip, this flag completes the state in which a roll cannot start
        // at once, so the Down key has to be remembered.
        runner().hasJumpedFromGround = true;
        clips(runner().playerFBX).Play("Flying");
        RunFrames(1);
        // One frame of the fall has gone by. From height 1 about 0.11 s remain and the roll is
        // kept until the landing; from height 6 about 0.3 s remain, which is too long.
        Press(engine::Key::Down);
        EXPECT_FALSE(runner().isRolling);
        RunSeconds(0.5);
        EXPECT_TRUE(runner().controller->isGrounded());
        // Read half a second after the key press, while a roll begun at the landing is still going
        // on. The second that follows lets it end before the next case.
        EXPECT_EQ(runner().isRolling, c.carriedOut);
        EXPECT_EQ(runner().bufferedCommands - buffered, c.carriedOut ? 1 : 0);
        RunSeconds(1.0);
    }
}

TEST_F(KeyboardControlsTest, SpaceIsTheDoubleTap) {
    // Three presses follow, each blocked by a different condition: the wrong screen, a finished
    // run, and a rewind. The charge count is checked once after all of them, since any one getting
    // through would lower it.
    manager().currentState = GameManager::GameState::MainMenu;
    Press(engine::Key::Space);
    Game::gameState = Game::GameState::GameOver;
    manager().currentState = GameManager::GameState::HUDController;
    Press(engine::Key::Space);
    Game::gameState = Game::GameState::Playing;
    runner().GetComponent<TimeBody>()->isRewinding = true;
    Press(engine::Key::Space);
    runner().GetComponent<TimeBody>()->isRewinding = false;
    EXPECT_FALSE(UnicornStarted());

    Game::gameState = Game::GameState::Start;  // the countdown: it does not need play
    Press(engine::Key::Space);
    EXPECT_TRUE(powers().isUnicornRunPower);
    // The ride is on by now, so this press must leave the count at one charge spent.
    Press(engine::Key::Space);
    EXPECT_EQ(ChargesSpent(), 1);
}

}  // namespace
