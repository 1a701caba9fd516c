/*
 * Checks the makers of hurdles and coins: the factories, the spawner with fixed spots in a patch
 * and the spawner on a timer. Factories are asked directly and their copies read back as their
 * children, while the two spawners act by themselves as frames run. Template names carry the
 * factory, look and index, so a copy's name tells which list it was drawn from. The tutorial
 * preference and the PlatformManager switches decide whether a factory makes anything.
 */
#include "engine/core/Engine.h"
#include "game/track/ObjectPooling.h"

#include <cmath>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "game/track/HurdlesGeneratorForSpecificpatches.h"
#include "game/track/HurdlesManager.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::kThemeNames;

// Searching backwards from position 0 can match only at the very start.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so the tolerance comes to about half a degree.
bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

using PoolFactoryTest = track_test::TrackFixture;

// The fixture puts its factories at (5, 5, 5), so a copy at the world origin cannot have simply
// taken its parent's place.
TEST_F(PoolFactoryTest, EveryRequestMakesANewChildOfTheFactoryAtTheOrigin) {
    auto& red = pools->redTrainPool;
    const auto first = red->GetObject();
    const auto second = red->GetObject();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(red->theTemp, second);
    for (const auto& copy : {first, second}) {
        EXPECT_EQ(copy->transform().parent(), &red->transform());
        EXPECT_EQ(copy->transform().position(), glm::vec3(0.0f));
        EXPECT_TRUE(StartsWith(copy->name(), "red fernhollow "));
    }
}

TEST_F(PoolFactoryTest, HurdlesTakeTheLookOfTheActiveTheme) {
    for (int theme = 0; theme < 4; ++theme) {
        SCOPED_TRACE(theme);
        PlatformManager::whichHurdleGenerate = theme;
        std::set<std::string> names;
        // Twenty draws from two templates, so that both turn up.
        for (int i = 0; i < 20; ++i) names.insert(pools->slantTrainPool->GetObject()->name());
        const std::string look = "slant " + kThemeNames[theme] + " ";
        EXPECT_EQ(names, (std::set<std::string>{look + "0", look + "1"}));
    }
}

// A running tutorial stops every kind of request, coins included. A missing theme or hurdles
// switched off stop the hurdle factories but not the coin factory, which needs no theme.
TEST_F(PoolFactoryTest, RequestsThatMayMakeNothingReturnTheLastCopy) {
    const struct {
        const char* why;
        int tutorial;
        int theme;
        bool hurdlesAllowed;
        bool coinFactory;
        bool makesNew;
    } cases[] = {
        {"tutorial running", 0, 0, true, false, false},   {"tutorial running, coins", 0, 0, true, true, false},
        {"no such theme", 1, 5, true, false, false},       {"hurdles off", 1, 0, false, false, false},
        {"hurdles off, coins", 1, 7, false, true, true},   {"all fine", 1, 2, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto& pool = c.coinFactory ? pools->coinPool : pools->largeBarigadePool;
        PlatformManager::whichHurdleGenerate = 0;
        PlatformManager::notGenerateHurdles = true;
        prefs.SetInt("Tutorial", 1);
        // Made under settings that let both factories work, so there is a known last copy to
        // compare with before the case's own settings apply.
        const auto last = pool->GetObject();

        prefs.SetInt("Tutorial", c.tutorial);
        PlatformManager::whichHurdleGenerate = c.theme;
        PlatformManager::notGenerateHurdles = c.hurdlesAllowed;
        const std::size_t before = Made(pool).size();
        const auto got = pool->GetObject();
        EXPECT_EQ(Made(pool).size(), before + (c.makesNew ? 1u : 0u));
        EXPECT_EQ(got == last, !c.makesNew);
        EXPECT_EQ(pool->theTemp, got);
    }
}

// The factory keeps the angle between calls, so the results depend on how many coins it has made:
// the first is at -45, the fifth at -225.
TEST_F(PoolFactoryTest, JetpackCoinsTurnFortyFiveDegreesFurtherEachAcrossTrails) {
    auto& coins = pools->coinPool;
    for (float yaw : {-45.0f, -90.0f, -135.0f, -180.0f, -225.0f}) {
        SCOPED_TRACE(yaw);
        const auto coin = coins->UpperCoinsGeneratorFunction();
        EXPECT_EQ(coin->name(), "upper coin");
        EXPECT_TRUE(SameRotation(coin->transform().rotation(), Yaw(yaw)));
        EXPECT_EQ(coin->transform().parent(), &coins->transform());
        EXPECT_EQ(coin->transform().position(), glm::vec3(0.0f));
    }
}

class PoolSpawnersTest : public track_test::TrackFixture {
protected:
    engine::Ref<engine::Transform> Spot(engine::GameObject& parent, const glm::vec3& at, float yaw = 0.0f) {
        auto& spot = engine.CreateObject("Spot", &parent.transform());
        // Set after parenting and in world terms: a spot at z 310 under a patch at 300 stays at
        // 310.
        spot.transform().SetPosition(at);
        spot.transform().SetRotation(Yaw(yaw));
        return spot.transform();
    }
};

TEST_F(PoolSpawnersTest, FixedSpotsGetRandomHurdlesAndTheirOwnCoinSetsWhateverTheTheme) {
    // Both settings would stop a hurdle factory; this spawner must ignore them.
    PlatformManager::notGenerateHurdles = false;
    PlatformManager::whichHurdleGenerate = 7;
    engine::GameObject* patch = nullptr;
    HurdlesGeneratorForSpecificpatches* spots = nullptr;
    {
        engine::Engine::BuildScope scope(engine);
        patch = &engine.CreateObject("Patch");
        patch->transform().SetPosition({0, 0, 300});
        spots = &patch->AddComponent<HurdlesGeneratorForSpecificpatches>();
        spots->spawnPoints = {Spot(*patch, {-6, 0, 310}, 90), Spot(*patch, {0, 0, 330}), Spot(*patch, {6, 0, 350}, -90)};
        spots->coinsSpawnPoint = {Spot(*patch, {0, 3, 320}), Spot(*patch, {6, 3, 340}, 45)};
        spots->hurdles = {Named("hurdle 0"), Named("hurdle 1"), Named("hurdle 2")};
        spots->coinsSet = {Named("coin set 0"), Named("coin set 1"), Named("coin set 2")};
    }
    // Counted before the first frame, when the patch holds just its five spots. The spawner then
    // adds three hurdles and two coin sets behind them, hurdles first, which the indexes below
    // rely on.
    const int spotsMade = patch->transform().childCount();
    RunFrames(1);

    ASSERT_EQ(patch->transform().childCount(), spotsMade + 5);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& hurdle = patch->transform().GetChild(spotsMade + i);
        const auto& spot = *spots->spawnPoints[static_cast<std::size_t>(i)];
        EXPECT_TRUE(StartsWith(hurdle.name(), "hurdle "));
        EXPECT_EQ(hurdle.position(), spot.position());
        EXPECT_TRUE(SameRotation(hurdle.rotation(), spot.rotation()));
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& set = patch->transform().GetChild(spotsMade + 3 + i);
        // Coin sets are matched to spots by index, not drawn, so the third set goes unused with
        // two spots.
        EXPECT_EQ(set.name(), "coin set " + std::to_string(i));
        EXPECT_EQ(set.position(), spots->coinsSpawnPoint[static_cast<std::size_t>(i)]->position());
        EXPECT_TRUE(SameRotation(set.rotation(), glm::quat(1, 0, 0, 0)));  // coin sets stay square to the track
    }
}

// Copies come at 5, 6 and 7 seconds: none by 4.9, one by 5.1 and three by 7.1.
TEST_F(PoolSpawnersTest, TimedSpawnerMakesACopyAtTheOriginEverySecondFromFiveSecondsOn) {
    auto& spawner = engine.CreateObject("HurdlesManager").AddComponent<HurdlesManager>();
    // Away from the origin, to show that copies ignore where the spawner stands.
    spawner.transform().SetPosition({4, 4, 4});
    spawner.objectToPool = {Named("timed 0"), Named("timed 1")};
    const std::size_t objects = engine.objectCount();
    RunSeconds(4.9);
    EXPECT_EQ(engine.objectCount(), objects);
    RunSeconds(0.2);
    EXPECT_EQ(engine.objectCount(), objects + 1);
    RunSeconds(2.0);
    EXPECT_EQ(engine.objectCount(), objects + 3);
    // The template is drawn at random, so either name may be there.
    const auto copy = engine.Find("timed 0") ? engine.Find("timed 0") : engine.Find("timed 1");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_TRUE(spawner.objectArrayList.empty());
}

}  // namespace
