/*
 * Times the powers by the engine's clock and checks what they do to the HUD, the runner and the
 * camera. The usual path is to set durations or looks on the manager or in prefs, note the time,
 * switch a power on and run to just before and just after the expected end. Many checks follow the
 * switching call with no frame in between, so those effects have to happen within the call. Powers
 * also act on one another, so some tests start two and watch how the end of one affects the other.
 */
#include "game/gameplay/PlayerPowerManager.h"

#include <cstddef>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderSettings.h"
#include "game/progress/CharacterOwnership.h"
#include "game/runner/ModelClips.h"
#include "tests/game/gameplay/PowersFixture.h"

namespace {

class PowersTest : public PowersFixture {
protected:
    PowersTest() {
        ShowHud();
        Play();
        RunFrames(2);  // on the ground and running
    }
    float fill(int bar) { return hud().fillBar.at(static_cast<std::size_t>(bar))->fillAmount(); }
    bool barShown(int bar) { return hud().powerUp.at(static_cast<std::size_t>(bar))->activeSelf(); }
};

// --- durations ----------------------------------------------------------------------------

struct Timed {
    const char* name;
    void (PlayerPowerManager::*enable)();
    bool PlayerPowerManager::*flag;
    const char* key;
    int base;
    float extra;  // bought in the store; 0: the key is absent
    // Written out rather than computed, for example 10 + 4 = 14 for the bought magnet, so the
    // table itself states the expected sum.
    double lasts;
};

class PowerDurations : public PowersTest, public ::testing::WithParamInterface<Timed> {};

TEST_P(PowerDurations, LastTheBaseDurationPlusTheSecondsBought) {
    const Timed& t = GetParam();
    manager().powerDuration = t.base;
    if (t.extra > 0.0f) prefs.SetFloat(t.key, t.extra);
    const double start = now();
    (powers().*t.enable)();
    // The window is 0.05 s to each side, three frames of 1/60 s. RunUntil stops on the first frame
    // at or past its target, so an overshoot of up to one frame still falls before the end.
    RunUntil(start + t.lasts - 0.05);
    EXPECT_TRUE(powers().*t.flag);
    RunUntil(start + t.lasts + 0.05);
    EXPECT_FALSE(powers().*t.flag);
}

INSTANTIATE_TEST_SUITE_P(
    , PowerDurations,
    ::testing::Values(Timed{"MagnetBought", &PlayerPowerManager::EnableMagnet, &PlayerPowerManager::isMagnetEnabled,
                            "MagnetTime", 10, 4.0f, 14.0},
                      Timed{"MagnetNew", &PlayerPowerManager::EnableMagnet, &PlayerPowerManager::isMagnetEnabled,
                            "MagnetTime", 7, 0.0f, 7.0},
                      Timed{"JetpackBought", &PlayerPowerManager::EnableJetPack, &PlayerPowerManager::isJetpackEnabled,
                            "Flying", 7, 4.0f, 11.0},
                      Timed{"DoubleScoreBought", &PlayerPowerManager::EnableDoubleScore,
                            &PlayerPowerManager::isDoubleScoreEnabled, "DoubleScore", 5, 2.0f, 7.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PowersTest, ABarBlinksAndTicksOnlyInItsLastTwoSeconds) {
    manager().powerDuration = 7;
    const double start = now();
    powers().EnableMagnet();
    const engine::Ref<engine::Image> bar = hud().fillBar.at(0);
    const int ticksBefore = TimesPlayed("_buttonClickSound");
    bool dimmedEarly = false;
    // With nothing bought the magnet lasts 7 s, so its last two seconds begin at 5.0; stopping at
    // 4.9 leaves room for the last frame's overshoot.
    while (now() < start + 4.9) {
        RunFrames(1);
        dimmedEarly = dimmedEarly || bar->color.a < 1.0f;
    }
    EXPECT_FALSE(dimmedEarly);
    EXPECT_EQ(TimesPlayed("_buttonClickSound"), ticksBefore);
    int dimmedFrames = 0;
    int litFrames = 0;
    while (now() < start + 6.9) {
        RunFrames(1);
        (bar->color.a < 1.0f ? dimmedFrames : litFrames) += 1;
    }
    // Two seconds hold about 120 frames, so wanting more than 20 of each kind shows a real blink
    // without fixing its rhythm.
    EXPECT_GT(dimmedFrames, 20);
    EXPECT_GT(litFrames, 20);
    EXPECT_EQ(TimesPlayed("_buttonClickSound"), ticksBefore + 2) << "one tick at two seconds left, one at one";
}

TEST_F(PowersTest, ASecondMagnetRestartsTheFullDurationAndRefillsItsBar) {
    manager().powerDuration = 10;
    prefs.SetFloat("MagnetTime", 4.0f);
    const double start = now();
    powers().EnableMagnet();
    // The first magnet lasts 10 + 4 = 14 s, so at 10 s the bar stands at 4/14, about 0.29.
    RunUntil(start + 10.0);
    ASSERT_TRUE(powers().isMagnetEnabled);
    ASSERT_LT(fill(0), 0.4f);

    powers().EnableMagnet();
    EXPECT_FLOAT_EQ(fill(0), 1.0f);
    EXPECT_TRUE(hud().magnetText->activeSelf());
    // This is past the first end at 14 s. The second pickup came at 10 s and runs its own 14 s, so
    // the power must last until 24.
    RunUntil(start + 14.5);
    EXPECT_TRUE(powers().isMagnetEnabled);  // the first pickup's end was dropped
    RunUntil(start + 23.95);
    EXPECT_TRUE(powers().isMagnetEnabled);
    RunUntil(start + 24.05);
    EXPECT_FALSE(powers().isMagnetEnabled);
}

TEST_F(PowersTest, MagnetEndClearsThePowerOnScreenMark) {
    // Set by hand so that its clearing at the magnet's end can be seen.
    PowerUpGenerator::instance->isPowerOnScreen = true;
    powers().EnableMagnet();
    RunSeconds(7.1);
    EXPECT_FALSE(PowerUpGenerator::instance->isPowerOnScreen);
}

// --- bars and banners -----------------------------------------------------------------------

struct Bar {
    const char* name;
    void (PlayerPowerManager::*enable)();
    // Used for both the fill image and the bar object, which share the same numbering.
    int index;
    engine::Ref<engine::GameObject> HudController::*banner;  // null: the power shows none
    double empties;  // seconds, with the base duration of 7 s
};

class PowerBars : public PowersTest, public ::testing::WithParamInterface<Bar> {};

TEST_P(PowerBars, FillAtThePickupAndEmptyOverTheirDuration) {
    const Bar& b = GetParam();
    const double start = now();
    (powers().*b.enable)();
    EXPECT_FLOAT_EQ(fill(b.index), 1.0f);
    if (b.banner) {
        EXPECT_TRUE((hud().*b.banner)->activeSelf());
    }

    // For the double coins this is 4.5 s of 9. The shortest half is 3.5 s, already past the two
    // seconds a banner shows.
    RunUntil(start + b.empties / 2.0);
    EXPECT_NEAR(fill(b.index), 0.5f, 0.02f);
    EXPECT_TRUE(barShown(b.index));
    if (b.banner) {
        EXPECT_FALSE((hud().*b.banner)->activeSelf());  // banners show for 2 s
    }

    // For the double coins this is 8.55 s, well after their 7 s timer, so it shows the bar
    // outlasting that timer. The blink dims the fill image's alpha and leaves the bar object
    // active.
    RunUntil(start + b.empties * 0.95);
    EXPECT_TRUE(barShown(b.index));
    RunUntil(start + b.empties + 0.05);
    EXPECT_FALSE(barShown(b.index));
}

INSTANTIATE_TEST_SUITE_P(
    , PowerBars,
    ::testing::Values(Bar{"Magnet", &PlayerPowerManager::EnableMagnet, 0, &HudController::magnetText, 7.0},
                      // The double-coins bar runs 2 s past its timer.
                      Bar{"DoubleCoins", &PlayerPowerManager::EnableDoubleCoin, 2, &HudController::text2x, 9.0},
                      Bar{"Jetpack", &PlayerPowerManager::EnableJetPack, 3, nullptr, 7.0},
                      Bar{"DoubleScore", &PlayerPowerManager::EnableDoubleScore, 4, &HudController::textdoubleScore,
                          7.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PowersTest, TheUnicornBarEmptiesOverTheUnicornDuration) {
    stats().SetUnicornPurchase(1);
    // Different from the 7 s of the other powers, so a bar running on the wrong duration would
    // stand near 0.29 after 5 s instead of 0.5.
    manager().unicronPowerDuration = 10;
    const double start = now();
    manager().UnicornActiveOnDoubleTap();
    ASSERT_TRUE(powers().isUnicornRunPower);
    RunUntil(start + 5.0);
    EXPECT_NEAR(hud().doubleTapPowerBar->fillAmount(), 0.5f, 0.02f);
    EXPECT_TRUE(hud().doubleTapPower->activeSelf());
}

// --- double coins -----------------------------------------------------------------------------

TEST_F(PowersTest, DoubleCoinsCountForTheRestOfTheRunWhileTheEnlargementEndsWithTheTimer) {
    manager().X2Animation = true;  // the contact rules set it with the pickup
    // Switched on first so that the double-coins timer has a double score to end.
    powers().EnableDoubleScore();
    const double start = now();
    powers().EnableDoubleCoin();
    RunUntil(start + 6.9);
    EXPECT_TRUE(manager().X2Animation);
    RunUntil(start + 7.1);
    EXPECT_FALSE(manager().X2Animation);
    EXPECT_FALSE(powers().isDoubleScoreEnabled);  // the double-coins timer ends double score too
    // isDoubleCoinsEnabled is separate from X2Animation: the timer ends the enlargement but leaves
    // this flag on.
    RunUntil(start + 60.0);
    EXPECT_TRUE(powers().isDoubleCoinsEnabled);
}

// --- jetpack ----------------------------------------------------------------------------------

struct JetpackLook {
    const char* name;
    bool unicorn;
    bool peaCock;
};

class JetpackLooks : public PowersTest, public ::testing::WithParamInterface<JetpackLook> {};

TEST_P(JetpackLooks, FlyFasterWithTheLookOfThePickupAndLandWhenTheTimeIsUp) {
    const JetpackLook& look = GetParam();
    // The flags pick which object the flight shows, so they are set before the call that uses
    // them.
    manager().unicorn = look.unicorn;
    manager().peaCock = look.peaCock;
    PowerUpGenerator::instance->isPowerOnScreen = true;
    const double start = now();
    powers().EnableJetPack();

    EXPECT_TRUE(powers().isJetpackEnabled);
    EXPECT_EQ(runner().jetPackObject->activeSelf(), look.unicorn);
    EXPECT_EQ(runner().jetPackPeacockObject->activeSelf(), look.peaCock);
    if (look.peaCock) {
        const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
        // A dot product of 1 between unit quaternions means the same rotation, here a 90 degree
        // turn about the up axis.
        EXPECT_NEAR(glm::dot(runner().jetPackPeacockObject->transform().localRotation(), turned), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(IsPlayingClip(runner().playerFBX, "Flying"));
    EXPECT_EQ(TimesPlayed("unicornPowerUpSound"), 1);
    EXPECT_FLOAT_EQ(runner().speedBoostDueToJetPack, manager().speedBoostDueToJetPack);
    EXPECT_EQ(runner().isJetPackActive, 1);
    // The fog is full at 145.6, short of the clip distance of 155, so distant objects fade into it
    // before they are cut off.
    EXPECT_FLOAT_EQ(GamePlayManager::Instance()->mainCamera->farClipPlane, 155.0f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogStartDistance, 100.6f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::current().fogEndDistance, 145.6f);

    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(position().y, manager().jetPackHeight);

    RunUntil(start + 7.05);
    EXPECT_FALSE(powers().isJetpackEnabled);
    EXPECT_FALSE(runner().jetPackObject->activeSelf());
    EXPECT_FALSE(runner().jetPackPeacockObject->activeSelf());
    // The boost rests at 1 when no jetpack flies, not at 0.
    EXPECT_FLOAT_EQ(runner().speedBoostDueToJetPack, 1.0f);
    EXPECT_EQ(runner().isJetPackActive, 0);
    EXPECT_FALSE(PowerUpGenerator::instance->isPowerOnScreen);
    EXPECT_TRUE(powers().isJetPackJustTurnedOff);
    // Switching off leaves the runner at flight height, so the flag is up during the fall and
    // three seconds are given to land.
    RunSeconds(3.0);
    EXPECT_TRUE(runner().controller->isGrounded());
    EXPECT_FALSE(powers().isJetPackJustTurnedOff);  // the landing clears it
}

INSTANTIATE_TEST_SUITE_P(, JetpackLooks,
                         ::testing::Values(JetpackLook{"Unicorn", true, false}, JetpackLook{"Peacock", false, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PowersTest, TheTallCharacterSitsHigherWhileFlying) {
    SetCharacterOwned(2);
    stats().SetPlayerSelect(2);
    manager().unicorn = true;
    engine::Transform& model = GamePlayManager::Instance()->player3->transform();
    powers().EnableJetPack();
    EXPECT_FLOAT_EQ(model.localPosition().y, 0.23f);
    powers().DisableJetPack();
    // The model comes down with a delay after the flight ends: still raised at 0.4 s, lowered by
    // 0.6 s.
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(model.localPosition().y, 0.23f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(model.localPosition().y, 0.106f);
}

TEST_F(PowersTest, AJetpackDuringTheUnicornRunFliesTheRunnerModelUntilTheUnicornTimeEnds) {
    stats().SetUnicornPurchase(1);
    manager().unicronPowerDuration = 10;
    manager().unicorn = true;
    const double start = now();
    manager().UnicornActiveOnDoubleTap();
    ASSERT_TRUE(runner().unicornFBX->activeSelf());

    // Starting at 1 s with 7 s of flight ends the jetpack at 8 s, two seconds inside the unicorn's
    // 10.
    RunSeconds(1.0);
    powers().EnableJetPack();
    EXPECT_TRUE(runner().playerFBX->activeSelf());
    EXPECT_FALSE(runner().unicornFBX->activeSelf());
    EXPECT_TRUE(IsPlayingClip(runner().playerFBX, "Flying"));
    EXPECT_FALSE(hud().doubleTapPower->activeSelf());
    EXPECT_TRUE(powers().isUnicornRunPower);  // absorbs hits until its own timer ends

    // The jetpack ends at 8 s, inside the unicorn time: the runner, not the unicorn, shows.
    RunUntil(start + 8.1);
    EXPECT_FALSE(powers().isJetpackEnabled);
    EXPECT_TRUE(powers().isUnicornRunPower);
    EXPECT_TRUE(runner().playerFBX->activeSelf());
    EXPECT_FALSE(runner().unicornFBX->activeSelf());
    RunUntil(start + 10.1);
    EXPECT_FALSE(powers().isUnicornRunPower);
}

TEST_F(PowersTest, AfterAFlightThatTouchedDownTheLandingStillBringsTheRunBack) {
    powers().EnableJetPack();
    RunSeconds(0.5);
    runner().hasJumpedFromGround = false;  // as a touch on a roof on the way up leaves it
    powers().DisableJetPack();
    RunSeconds(3.0);  // down from the flight height
    ASSERT_TRUE(runner().controller->isGrounded());
    EXPECT_TRUE(IsPlayingClip(runner().playerFBX, "Run"));
    // Counting the jump sound shows that the runner takes swipes again, not just that the run clip
    // is back.
    const int jumps = TimesPlayed("_jumpSound");
    runner().UpSwiped();
    EXPECT_EQ(TimesPlayed("_jumpSound"), jumps + 1);
}

}  // namespace
