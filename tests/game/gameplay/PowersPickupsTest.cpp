/*
 * Puts pickups in front of a running runner and checks that they are taken once, step out of
 * hurdles, vanish behind the camera and light the glow and the right HUD bar. The constructor
 * starts the run, so a drop is placed ahead of a moving runner and the tests let time pass until
 * the two meet. Pickups are chosen by their index in content::PowerUpPickups(), so those tests
 * rest on the order that the tag test pins down.
 */
#include "content/pickups/Pickups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "tests/game/gameplay/PowersFixture.h"

namespace {

using engine::GameObject;

class PowersPickupsTest : public PowersFixture {
protected:
    PowersPickupsTest() {
        Play();
        RunFrames(2);  // on the ground and running
    }
    // Where the HUD drops a pickup: in a lane, 1.2 below the ground.
    GameObject& Drop(const engine::Template& pickup, float ahead) {
        // x and z follow the runner at this moment, while the height is absolute. No frame runs
        // here, so a caller can still set things up before the first contact.
        return engine::Instantiate(pickup, {position().x, -1.2f, position().z + ahead});
    }
};

TEST_F(PowersPickupsTest, EachPickupCarriesTheTagItsRuleTests) {
    std::vector<std::string> tags;
    for (const engine::Template& pickup : content::PowerUpPickups()) {
        GameObject& dropped = Drop(pickup, 200.0f);
        tags.push_back(dropped.tag());
        EXPECT_TRUE(dropped.GetComponent<engine::BoxCollider>()->isTrigger()) << dropped.tag();
    }
    // The order matters as much as the spelling: other tests pick by index, from 0 for the magnet
    // to 4 for double score.
    EXPECT_EQ(tags, (std::vector<std::string>{"MagnetPower", "JatPackPower", "JatPackPowerPeacock", "DoubleCoin",
                                               "DoubleScore"}));
}

class PowersPickupTaken : public PowersPickupsTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(PowersPickupTaken, ARunnerInTheLaneOfADropTakesIt) {
    std::vector<std::string> taken;
    PlayerCollisionDetector::Instance()->pickedUp.Add([&](const std::string& tag) { taken.push_back(tag); });
    GameObject& dropped = Drop(content::PowerUpPickups().at(GetParam()), 20.0f);
    // Copied before time runs, since the pickup may no longer exist once it has been taken.
    const std::string tag = dropped.tag();
    // Twenty units in 0.6 s needs a runner doing about 33 units a second, less what the depth of
    // the colliders saves.
    RunSeconds(0.6);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), tag), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPickup, PowersPickupTaken, ::testing::Values(0u, 1u, 2u, 3u, 4u));

TEST_F(PowersPickupsTest, ADropThatFallsIntoAHurdleStepsPastIt) {
    GameObject& hurdle = engine.CreateObject("Train");
    hurdle.SetTag("Train");
    hurdle.transform().SetPosition(position() + glm::vec3(0.0f, 0.0f, 120.0f));
    auto& box = hurdle.AddComponent<engine::BoxCollider>();
    box.SetCenter({0.0f, 2.0f, 0.0f});
    box.SetSize({4.0f, 4.0f, 20.0f});
    box.SetTrigger(true);
    GameObject& magnet = Drop(content::PowerUpPickups().at(0), 120.0f);
    RunFrames(1);
    // The hurdle's box is 20 long and centred 120 ahead, so it ends at 130; a step to 12 past its
    // centre puts the pickup's origin at 132, beyond the far end.
    EXPECT_FLOAT_EQ(magnet.transform().position().z, hurdle.transform().position().z + 12.0f);
}

TEST_F(PowersPickupsTest, ADropLeftBehindTheCameraIsRemoved) {
    const engine::Ref<GameObject> magnet = Drop(content::PowerUpPickups().at(0), 200.0f);
    magnet->transform().SetPosition(engine::Camera::main()->transform().position() - glm::vec3(0.0f, 0.0f, 5.0f));
    RunSeconds(1.1);
    EXPECT_FALSE(magnet);
}

TEST_F(PowersPickupsTest, TheMagnetsReachCoversAllThreeLanesAhead) {
    const engine::Ref<GameObject> zone = runner().gameObject().FindChild("CoinCollector");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->tag(), "CoinCollector");
    const engine::Bounds reach = zone->GetComponent<engine::BoxCollider>()->bounds();
    for (float lane : manager().lanePositions) {
        const glm::vec3 coinAhead(lane, 1.2f, position().z + 20.0f);
        // ClosestPoint gives a point back unchanged when it lies within the bounds, so equality
        // means inside.
        EXPECT_EQ(reach.ClosestPoint(coinAhead), coinAhead) << lane;
    }
}

// The glow a pickup lights around the runner is a flash: it fades out and goes off by
// itself, and the next pickup lights it again.
TEST_F(PowersPickupsTest, ThePickupGlowFadesOutByItselfAndLightsAgainOnTheNextPickup) {
    const engine::Ref<GameObject> glow = GamePlayManager::Instance()->playerSaveParticle;
    ASSERT_TRUE(glow);
    const engine::Ref<engine::MeshRenderer> sphere = glow->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_TRUE(sphere);
    for (const std::size_t pickup : {3u, 4u}) {  // double coins, then double score
        SCOPED_TRACE(pickup);
        Drop(content::PowerUpPickups().at(pickup), 20.0f);
        RunSeconds(0.6);
        ASSERT_TRUE(glow->activeSelf());
        // The flash may already have begun to fade by now, so the later check compares with this
        // reading: from 0.8 it would have to fall below 0.6.
        const float lit = sphere->material->color.a;
        RunSeconds(1.5);
        EXPECT_LT(sphere->material->color.a, lit * 0.75f) << "fading";
        RunSeconds(1.5);
        EXPECT_FALSE(glow->activeSelf());
    }
}

// Each timed power picked in a run shows its own bar on the HUD at once; the jetpack has a
// bar but no banner.
TEST_F(PowersPickupsTest, EachTimedPowerPickedInARunShowsItsBar) {
    ShowHud();
    struct Case {
        std::size_t pickup;
        std::size_t bar;
        engine::Ref<GameObject> HudController::*banner;
    };
    // Pickup and bar numbers differ: the jetpack is pickup 1 but bar 3. Its null banner skips the
    // banner check.
    const Case cases[] = {{0, 0, &HudController::magnetText},
                          {1, 3, nullptr},
                          {3, 2, &HudController::text2x},
                          {4, 4, &HudController::textdoubleScore}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickup);
        Drop(content::PowerUpPickups().at(c.pickup), 20.0f);
        RunSeconds(0.6);
        EXPECT_TRUE(hud().powerUp.at(c.bar)->activeInHierarchy());
        if (c.banner) {
            EXPECT_TRUE((hud().*c.banner)->activeInHierarchy());
        }
        RunSeconds(30.0);  // every power over before the next
        EXPECT_FALSE(hud().powerUp.at(c.bar)->activeInHierarchy());
    }
}

}  // namespace
