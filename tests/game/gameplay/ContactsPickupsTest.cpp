/*
 * Checks what happens when the runner's collision detector touches pickups, special zones and
 * hurdles. A test makes a tagged object with Thing, hands it to Touch and then compares the
 * effects on the interface, powers, missions, sounds and saved preferences. The fixture's pickups
 * and hits lists record which contacts were reported, in order, so a contact that should be
 * ignored must leave them empty. Some pickups are destroyed on contact, and those are held through
 * a Ref that can be tested afterwards.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/flow/ScriptDontDestory.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "tests/game/gameplay/RunCoreFixture.h"

namespace {

using Tags = std::vector<std::string>;

// Starts each test in a run that is already under way, with the countdown over and the game state
// set to Playing.
class ContactPickups : public RunCoreFixture {
protected:
    ContactPickups() {
        // If the countdown ended during a test, it would overwrite the music volume that the
        // jetpack test measures.
        RunSeconds(4.2);  // past the HUD's countdown, which sets the music's volume as it ends
        Game::gameState = Game::GameState::Playing;
    }
};

TEST_F(ContactPickups, ACoinIsCountedSwitchedOffAndCutsThePreviousPickupSound) {
    engine::BoxCollider& first = Thing("Coin");
    engine::BoxCollider& second = Thing("Coin");
    Touch(first);
    Touch(second);
    EXPECT_EQ(gui->coinsCollected, 2);
    EXPECT_EQ(gui->coinText->text, "2");
    EXPECT_FALSE(first.gameObject().activeSelf());
    EXPECT_FALSE(second.gameObject().activeSelf());
    EXPECT_EQ(TimesPlayed("_coinsPickUp"), 2);
    EXPECT_EQ(pickups, (Tags{"Coin", "Coin"}));
    EXPECT_TRUE(hits.empty());
}

TEST_F(ContactPickups, TheThirdMagnetUnlocksItsMissionAndLaterOnesChangeNothing) {
    prefs.SetString("Mission2", "locked");
    // Cleared by hand so that a later true can come only from the pickup under test. The same is
    // done again before the fourth magnet.
    ScriptDontDestory::Instance()->missionCompleteCheck = false;
    for (int i = 1; i <= 2; ++i) Touch(Thing("MagnetPower"));
    EXPECT_EQ(prefs.GetString("Mission2", ""), "locked");
    EXPECT_FALSE(ScriptDontDestory::Instance()->missionCompleteCheck);

    // Held as a Ref because the object is destroyed, which shows after the next frame. A plain
    // reference would dangle by then.
    const engine::Ref<engine::BoxCollider> third = Thing("MagnetPower");
    Touch(*third);
    EXPECT_EQ(prefs.GetString("Mission2", ""), "Unlocked");
    EXPECT_TRUE(ScriptDontDestory::Instance()->missionCompleteCheck);
    EXPECT_TRUE(powers().isMagnetEnabled);
    RunFrames(1);
    EXPECT_FALSE(third) << "a magnet pickup is destroyed";

    ScriptDontDestory::Instance()->missionCompleteCheck = false;
    Touch(Thing("MagnetPower"));
    // The counter stops at three once the mission is unlocked. The sound count of four below shows
    // that the last magnet was still picked up.
    EXPECT_EQ(manager().missionThreeCounter, 3);
    EXPECT_EQ(prefs.GetString("Mission2", ""), "Unlocked");
    EXPECT_FALSE(ScriptDontDestory::Instance()->missionCompleteCheck);
    EXPECT_EQ(TimesPlayed("_Slide"), 4);
}

TEST_F(ContactPickups, DoubleCoinsStayOnTheTrackAndCountForTheirMission) {
    // The mission has to be locked for the pickup to count. The key's number is one below the
    // counter's name: Mission6 goes with missionSevenCounter, as Mission2 goes with
    // missionThreeCounter.
    prefs.SetString("Mission6", "locked");
    engine::BoxCollider& pickup = Thing("DoubleCoin");
    Touch(pickup);
    RunFrames(1);
    EXPECT_TRUE(manager().X2Animation);
    EXPECT_TRUE(powers().isDoubleCoinsEnabled);
    EXPECT_TRUE(gameplay().playerSaveParticle->activeSelf());
    EXPECT_EQ(manager().missionSevenCounter, 1);
    // Unlike a coin or a magnet, this pickup stays active after the touch.
    EXPECT_TRUE(pickup.gameObject().activeSelf());
    EXPECT_EQ(TimesPlayed("unicornPowerUpSound"), 1);
}

TEST_F(ContactPickups, AJetpackChoosesItsLookAndQuietensTheMusicForTwoAndAHalfSeconds) {
    struct Case {
        std::string tag;
        bool peaCock;
    };
    // The tag alone picks the look, and the two flags are opposites. Both cases run in the same
    // game, so the music must be back at full volume before the second pickup lowers it again.
    for (const Case& c : {Case{"JatPackPowerPeacock", true}, Case{"JatPackPower", false}}) {
        SCOPED_TRACE(c.tag);
        engine::BoxCollider& pickup = Thing(c.tag);
        Touch(pickup);
        EXPECT_EQ(manager().peaCock, c.peaCock);
        EXPECT_EQ(manager().unicorn, !c.peaCock);
        EXPECT_TRUE(powers().isJetpackEnabled);
        EXPECT_FLOAT_EQ(sound().BGM->volume, 0.1f);
        // The checks at 2.4 s and 2.6 s bracket the moment the volume returns, at 2.5 s.
        RunSeconds(2.4);
        EXPECT_FLOAT_EQ(sound().BGM->volume, 0.1f);
        RunSeconds(0.2);
        EXPECT_FLOAT_EQ(sound().BGM->volume, 1.0f);
        EXPECT_TRUE(pickup.gameObject().activeSelf());
    }
    EXPECT_EQ(pickups, (Tags{"JatPackPowerPeacock", "JatPackPower"}));
}

TEST_F(ContactPickups, ACrashedRunnerTakesNoJetpack) {
    Touch(Thing("Train"));
    // Makes sure the crash has really begun, since the refusal below depends on it. The refused
    // jetpack is not even reported as a pickup.
    ASSERT_TRUE(DeathOnePlaying());
    Touch(Thing("JatPackPower"));
    EXPECT_FALSE(powers().isJetpackEnabled);
    EXPECT_FALSE(manager().unicorn);
    EXPECT_EQ(pickups, Tags{});
}

TEST_F(ContactPickups, ALetterShowsThePopUpForTwoAndAHalfSecondsAndIsDestroyed) {
    const engine::Ref<engine::BoxCollider> letter = Thing("alphabet");
    letter->gameObject().SetName("3");
    Touch(*letter);
    EXPECT_TRUE(hud().dailyChallengePopUp->activeSelf());
    EXPECT_EQ(TimesPlayed("alphabetSound"), 1);
    RunFrames(1);
    EXPECT_FALSE(letter);
    // Together with the frame above this passes the 2.5 s for which the pop-up stays open.
    RunSeconds(2.6);
    EXPECT_FALSE(hud().dailyChallengePopUp->activeSelf());
    EXPECT_EQ(pickups, Tags{"alphabet"});
}

TEST_F(ContactPickups, AHitOnATrainOfATemporaryPatchRemembersTheTrainsLength) {
    engine::GameObject& patch = engine.CreateObject("TempPatch");
    patch.SetTag("TempPatch");
    engine::BoxCollider& train = Thing("Train");
    // The train is recognised as part of a temporary patch through its parent's tag, so it must be
    // attached before the touch.
    train.gameObject().transform().SetParent(&patch.transform());
    train.SetSize({4.0f, 4.0f, 25.0f});
    Touch(train);
    EXPECT_TRUE(PlayerCollisionDetector::playerColliderOnWhichPatch);
    // The remembered length is the collider's size along z, here 25.
    EXPECT_FLOAT_EQ(manager().zAxis, 25.0f);

    // The flag is static and keeps its value between touches, so it is reset before the second
    // train, which has no patch as parent.
    PlayerCollisionDetector::playerColliderOnWhichPatch = false;
    Touch(Thing("Train"));
    EXPECT_FALSE(PlayerCollisionDetector::playerColliderOnWhichPatch) << "a train of an ordinary patch";
}

// Away from the origin, so local and world coordinates of the detector differ.
TEST_F(ContactPickups, APositionPlusZonePushesTheColliderPastItselfInTheWorld) {
    runner().transform().SetPosition({3.0f, 0.0f, 240.0f});
    engine::BoxCollider& zone = Thing("PositionPlus");
    zone.SetSize({6.0f, 6.0f, 8.0f});
    // Read before the touch, because the touch moves the detector itself.
    const glm::vec3 before = detector->transform().position();
    Touch(zone);
    EXPECT_EQ(detector->transform().position(), before + glm::vec3(0.0f, 0.0f, 13.0f));
}

TEST_F(ContactPickups, ATrainxHitLiftsTheFirstModelAboveAndAheadOfTheRunnerInTheWorld) {
    runner().transform().SetPosition({3.0f, 0.0f, 240.0f});
    // The model is placed relative to the detector, so the detector's position is taken before the
    // contact can change anything.
    const glm::vec3 at = detector->transform().position();
    Touch(Thing("Trainx"));
    EXPECT_EQ(manager().currentPlayer.front()->transform().position(), at + glm::vec3(0.0f, 5.0f, 10.0f));
}

TEST_F(ContactPickups, TheTestSwitchIgnoresHurdlesButNotPickups) {
    PlayerCollisionDetector::hurdlesIgnored = true;
    // The two lanes differ on purpose: a side hit that sent the runner back to its previous lane
    // would show as 1 instead of 2.
    runner().previousLane = 1;
    runner().currentLane = 2;
    for (const char* tag : {"Train", "Trainx", "SmallBarigade", "LargeBarigade", "LargeBarigadeTut", "Side Collider"}) {
        Touch(Thing(tag));
    }
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    EXPECT_EQ(runner().currentLane, 2);
    EXPECT_TRUE(detector->gameObject().activeSelf());
    EXPECT_TRUE(hits.empty());
    // A coin still counts with the switch on, which shows that the detector is working and the
    // quiet above is not a dead detector.
    Touch(Thing("Coin"));
    EXPECT_EQ(gui->coinsCollected, 1);
}

TEST_F(ContactPickups, AnUntaggedOrUnknownObjectDoesNothing) {
    Touch(Thing("Untagged"));
    // A tag that the detector has no rule for must behave like no tag at all: the run goes on and
    // neither list gets an entry.
    Touch(Thing("Canvas"));
    EXPECT_EQ(Game::gameState, Game::GameState::Playing);
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(pickups.empty());
}

}  // namespace
