/*
 * Places coins around a runner who stands still and checks how they spin, follow the magnet, react
 * to overlaps and grow. The order of switching a power on and placing a coin matters: the placing
 * helpers run a frame, so its trigger contacts have been handled when the assertions start.
 * Powers, coins and the runner share one engine, so what a test switches on holds for the steps
 * after it. The overlap cases run one body over a table of tags.
 */
#include "engine/core/Engine.h"
#include "game/gameplay/CoinScript.h"

#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/track/Hurdles.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "tests/game/gameplay/PowersFixture.h"

namespace {

using engine::GameObject;

// Coins in front of a runner standing still, with a camera that decides what is on screen.
class CoinScriptTest : public PowersFixture {
protected:
    CoinScriptTest() {
        engine.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));
    }

    // A single coin at a place relative to the runner.
    GameObject& CoinAt(const glm::vec3& offset) {
        // The offset counts from where the runner is at this call. The frame that follows lets the
        // coin meet the magnet's zone, so callers can read the pull flag straight away.
        GameObject& coin = engine::Instantiate(content::JetpackCoin(), position() + offset);
        RunFrames(1);
        return coin;
    }
    // A row of three coins with its first coin at `firstCoin`.
    GameObject& CoinSetAt(const glm::vec3& firstCoin) {
        // The first coin lands on the wanted place only while that child hangs 1.8 below the set's
        // origin. The tests read its real position back instead of relying on this.
        GameObject& set = engine::Instantiate(content::CoinSets().at(0), firstCoin + glm::vec3(0.0f, 1.8f, 0.0f));
        RunFrames(1);
        return set;
    }
    GameObject& Zone(const char* tag, const glm::vec3& at) {
        GameObject& zone = engine.CreateObject(std::string(tag) + " zone");
        zone.SetTag(tag);
        zone.transform().SetPosition(at);
        auto& box = zone.AddComponent<engine::BoxCollider>();
        box.SetSize(glm::vec3(3.0f));
        box.SetTrigger(true);
        return zone;
    }
    static CoinScript& script(GameObject& coin) { return *coin.GetComponent<CoinScript>(); }
    static GameObject& firstCoin(GameObject& set) { return set.transform().GetChild(0).gameObject(); }
    float distanceToRunner(const GameObject& coin) { return glm::distance(coin.transform().position(), position()); }
};

TEST_F(CoinScriptTest, TheDiscSpinsAboutTheUpAxisWhileTheTriggerStaysStill) {
    GameObject& coin = CoinAt({0.0f, 1.2f, 30.0f});
    const engine::Transform& disc = script(coin).coinRenderer->transform();
    const glm::quat before = disc.localRotation();
    RunSeconds(0.5);
    // Multiplying by the inverse of the earlier rotation leaves just the turn made in between,
    // whatever the disc's starting angle. Half a second at 170 degrees a second gives 85, and the
    // tolerance of 3 covers one frame of 1/60 s, about 2.8 degrees.
    const glm::quat turn = disc.localRotation() * glm::inverse(before);
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 85.0f, 3.0f);  // 170 degrees a second
    EXPECT_NEAR(std::abs(glm::axis(turn).y), 1.0f, 1e-3f);
    EXPECT_EQ(coin.transform().rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(CoinScriptTest, TheMagnetPullsACoinThatEntersItsReachToTheRunner) {
    powers().EnableMagnet();
    GameObject& coin = CoinAt({6.0f, 1.2f, 15.0f});
    EXPECT_TRUE(script(coin).moveCoinTowardsPlayer);
    EXPECT_EQ(CoinScript::Instance, coin.GetComponent<CoinScript>());

    const float before = distanceToRunner(coin);
    RunFrames(6);
    EXPECT_NEAR(before - distanceToRunner(coin), 0.1f * script(coin).speed, 0.5f);
    // The coin was placed 16.2 units away (6, 1.2 and 15 along the axes), so arriving within 0.6 s
    // in all takes a speed of about 27.
    RunSeconds(0.5);
    // It stops at the runner (or is taken there by the runner's contact rules).
    EXPECT_TRUE(!coin.activeSelf() || distanceToRunner(coin) < 1e-3f) << distanceToRunner(coin);
}

TEST_F(CoinScriptTest, ACoinThatEnteredTheReachBeforeTheMagnetStartedStaysPut) {
    GameObject& coin = CoinAt({6.0f, 1.2f, 15.0f});
    const glm::vec3 placed = coin.transform().position();
    // The coin is already inside the reach, so switching the magnet on now brings no new entry and
    // the coin must not move at all.
    powers().EnableMagnet();
    RunSeconds(0.5);
    EXPECT_FALSE(script(coin).moveCoinTowardsPlayer);
    EXPECT_EQ(coin.transform().position(), placed);
}

TEST_F(CoinScriptTest, APulledCoinOffScreenWaitsUntilItIsSeen) {
    powers().EnableMagnet();
    GameObject& coin = CoinAt({9.5f, 1.2f, -1.5f});  // beside the camera, in the magnet's reach
    // Without the pull flag the coin would stay put anyway and the check below would prove
    // nothing.
    ASSERT_TRUE(script(coin).moveCoinTowardsPlayer);
    const glm::vec3 placed = coin.transform().position();
    RunSeconds(0.5);
    EXPECT_EQ(coin.transform().position(), placed);
}

TEST_F(CoinScriptTest, SwitchingACoinOffEndsItsPull) {
    powers().EnableMagnet();
    GameObject& coin = CoinAt({0.0f, 1.2f, 20.0f});
    ASSERT_TRUE(script(coin).moveCoinTowardsPlayer);
    coin.SetActive(false);
    EXPECT_FALSE(script(coin).moveCoinTowardsPlayer);
}

// --- overlaps ---------------------------------------------------------------------------------

struct Overlap {
    const char* tag;
    bool pulled;
    bool setOff;  // the whole set is switched off
};

class CoinOverlaps : public CoinScriptTest, public ::testing::WithParamInterface<Overlap> {};

TEST_P(CoinOverlaps, AHurdleSwitchesOffTheWholeSetUnlessTheCoinIsPulled) {
    const Overlap& o = GetParam();
    GameObject& set = CoinSetAt(position() + glm::vec3(0.0f, 1.2f, 60.0f));
    GameObject& coin = firstCoin(set);
    // Set by hand, with no magnet running, and before the hurdle exists, so the first contact
    // already sees it.
    script(coin).moveCoinTowardsPlayer = o.pulled;
    GameObject& hurdle = Zone(o.tag, coin.transform().position());
    RunFrames(2);

    EXPECT_EQ(set.activeSelf(), !o.setOff);
    // activeSelf reads the coin's own flag, which stays true even when its parent set is off: the
    // hurdle acts on the set, not on the coin.
    EXPECT_TRUE(coin.activeSelf());
    EXPECT_EQ(script(coin).CurrentHitObject == &hurdle, o.setOff);
}

// Trainx shows that a tag must match as a whole, and MagnetPower that a trigger which is no hurdle
// leaves the set alone.
INSTANTIATE_TEST_SUITE_P(, CoinOverlaps,
                         ::testing::Values(Overlap{"LargeBarigade", false, true}, Overlap{"Side Collider", false, true},
                                           Overlap{"Train", false, true}, Overlap{"DisableCoin", false, true},
                                           Overlap{"SmallBarigade", false, true}, Overlap{"Train", true, false},
                                           Overlap{"LargeBarigade", true, false}, Overlap{"MagnetPower", false, false},
                                           Overlap{"Trainx", false, false}),
                         [](const auto& test) {
                             std::string name = std::string(test.param.tag) + (test.param.pulled ? "Pulled" : "");
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(CoinScriptTest, OverlappingCoinsSwitchEachOtherOffExceptWhileDoubleCoinsEnlargeThem) {
    for (bool x2 : {false, true}) {
        SCOPED_TRACE(x2);
        manager().X2Animation = x2;
        GameObject& set = CoinSetAt(position() + glm::vec3(0.0f, 1.2f, 60.0f));
        GameObject& coin = firstCoin(set);
        // CoinAt adds the runner's position again, so it is taken off here to put both coins on
        // the same spot.
        GameObject& other = CoinAt(coin.transform().position() - position());
        RunFrames(1);
        EXPECT_EQ(coin.activeSelf(), x2);
        EXPECT_EQ(other.activeSelf(), x2);
        EXPECT_TRUE(set.activeSelf());
        // The next pass builds its coins at the same place, so the old ones must be gone first;
        // the frame gives the removal time to happen.
        engine.Destroy(set);
        engine.Destroy(other);
        RunFrames(1);
    }
}

// --- the runner and double coins ----------------------------------------------------------------

TEST_F(CoinScriptTest, TouchingTheRunnerEnlargesTheCoinAndBurstsAtTheRunner) {
    GameObject& coin = CoinAt({0.0f, 1.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(coin.transform().localScale(), glm::vec3(1.4f));
    const engine::Ref<GameObject> burst = runner().gameObject().FindChild(GamePlayManager::Instance()->coinCollected_Particle.name);
    ASSERT_TRUE(burst);
    EXPECT_EQ(burst->transform().localPosition(), glm::vec3(0.0f, 1.0f, 1.0f));
    RunSeconds(0.9);
    EXPECT_TRUE(burst) << "the burst plays for a second";
    RunSeconds(0.2);
    EXPECT_FALSE(burst);
}

TEST_F(CoinScriptTest, DoubleCoinsEnlargeTheCoinsNearTheRunnerAndSparkleOncePerCoin) {
    manager().X2Animation = true;
    GameObject& near = CoinAt({0.0f, 0.0f, 40.0f});
    GameObject& far = CoinAt({0.0f, 0.0f, 60.0f});
    RunSeconds(0.4);
    EXPECT_EQ(near.transform().localScale(), glm::vec3(1.4f));
    EXPECT_EQ(far.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(TimesPlayed("coins2X"), 1);
    const engine::Ref<GameObject> sparkle = script(near).tempObjectForDestroy;
    EXPECT_TRUE(sparkle);
    // The flag is false once the coin has sparkled and still true on the coin that has not, so it
    // tells which one has had its turn.
    EXPECT_FALSE(script(near).coinSound);
    EXPECT_TRUE(script(far).coinSound);

    RunSeconds(1.0);
    EXPECT_FALSE(sparkle);  // gone a second after it started
    EXPECT_EQ(TimesPlayed("coins2X"), 1);

    // Without double coins the scale is left as it is.
    manager().X2Animation = false;
    // Ten units is well inside the distance at which the first coin grew, so it is the missing
    // power that keeps this one at 1.0. The near coin is not shrunk back either.
    far.transform().SetPosition(position() + glm::vec3(0.0f, 0.0f, 10.0f));
    RunSeconds(0.4);
    EXPECT_EQ(far.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(near.transform().localScale(), glm::vec3(1.4f));
}

}  // namespace
