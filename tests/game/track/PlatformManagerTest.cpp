/*
 * Checks how PlatformManager lays the track: the theme of a run, where and when its patches
 * appear, the connection that closes it, and the hurdle switch that blocks read. Tests start a
 * run, let game time pass, then inspect the patch list, spawn point and newest connection pieces.
 * Timing matters: the first patch appears at once, the next ones follow a second apart, and the
 * connection comes a second after the last.
 */
#include "game/track/PlatformManager.h"

#include <map>
#include <set>

#include "tests/game/track/TrackFixture.h"

namespace {

using track_test::IndexInName;

// Six templates per theme make a run of three patches, at 0, 1 and 2 seconds, with the connection
// at 3. Tests that wait 3.5 seconds rely on this count.
class PlatformManagerTest : public track_test::TrackFixture {
protected:
    PlatformManagerTest() {
        for (int theme = 0; theme < 4; ++theme) ThemePatches(theme) = Patches(theme, 6);
    }

    // Ends whatever is being placed and starts a fresh theme run of `theme` at once.
    void RestartTheme(int theme) {
        platforms->StopAllCoroutines();
        // Test mode replaces the random theme choice with test_PatchIndex and stays on for later
        // Coroutine() calls in the same test.
        platforms->isTestMode_Patch = true;
        platforms->test_PatchIndex = theme;
        platforms->Coroutine();
    }

    int PatchIndex(std::size_t k) const { return IndexInName(platforms->platformArrayList.at(k)->name()); }
    float PatchZ(std::size_t k) const { return platforms->platformArrayList.at(k)->transform().position().z; }
};

TEST_F(PlatformManagerTest, StartSetsTheHurdleSwitchesButKeepsTheTheme) {
    // Both switches start opposite to the values expected later, so leftover static state cannot
    // make the test pass.
    PlatformManager::notGenerateHurdles = false;
    PlatformManager::initialTrainGapChanger = false;
    PlatformManager::whichHurdleGenerate = 2;
    auto& fresh = engine.CreateObject("Next scene's PlatformManager").AddComponent<PlatformManager>();
    EXPECT_EQ(PlatformManager::instance, &fresh);
    EXPECT_FALSE(PlatformManager::notGenerateHurdles);  // not before its first frame
    RunFrames(1);
    EXPECT_TRUE(PlatformManager::notGenerateHurdles);
    EXPECT_TRUE(PlatformManager::initialTrainGapChanger);
    EXPECT_EQ(PlatformManager::whichHurdleGenerate, 2);
}

TEST_F(PlatformManagerTest, StartingPatchIsOneOfTheFirstTemplatesAndAllowsHurdles) {
    const std::set<int> fernhollowStarts = {1, 2};
    const std::set<int> otherStarts = {0, 1, 2};
    for (int theme = 0; theme < 4; ++theme) {
        SCOPED_TRACE(theme);
        ThemePatches(theme) = Patches(theme, 8);
        std::set<int> seen;
        for (int run = 0; run < 40; ++run) {
            RestartTheme(theme);
            const int first = PatchIndex(0);
            seen.insert(first);
            EXPECT_TRUE(PlatformManager::notGenerateHurdles);
            if (theme >= 2) {
                EXPECT_EQ(platforms->randomValue, first);
            }
        }
        // Equality works both ways: no other index may come first, and each permitted one must
        // turn up within the 40 runs. The fixture's fixed seed keeps the draws repeatable.
        EXPECT_EQ(seen, theme == 0 ? fernhollowStarts : otherStarts);
    }
}

TEST_F(PlatformManagerTest, ThemeRunIsHalfTheTemplatesEndToEndThenOneConnection) {
    // Half is rounded down: 9 templates give 4 patches, and 1 gives none, in which case no
    // connection follows and the spawn point stays put.
    const struct {
        int templates;
        int patches;
    } cases[] = {{8, 4}, {9, 4}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templates);
        ThemePatches(1) = Patches(1, c.templates);
        const glm::vec3 start = platforms->spawnPoint();
        const std::size_t blocksBefore = blocks->blockContainer->transform().children().size();
        // NewestConnection() reads this field; clearing it keeps the previous case's connection
        // from being taken for one made by a run without patches.
        platforms->connectionStarter = nullptr;
        RestartTheme(1);
        RunSeconds(c.patches + 1.5);

        auto& list = platforms->platformArrayList;
        ASSERT_EQ(list.size(), static_cast<std::size_t>(c.patches));
        const auto& placedBlocks = blocks->blockContainer->transform().children();
        ASSERT_EQ(placedBlocks.size() - blocksBefore, list.size());
        // Retraces the track from the patch lengths. Patches with indices 1 and 3 are 110 and 130
        // long, so after both of them next lies 240 beyond start.
        glm::vec3 next = start;
        for (std::size_t k = 0; k < list.size(); ++k) {
            EXPECT_EQ(list[k]->transform().position(), next);
            EXPECT_EQ(placedBlocks[blocksBefore + k]->position(), next);  // each patch gets its block
            next.z += PatchLength(PatchIndex(k));
        }
        if (c.patches == 0) {
            EXPECT_EQ(NewestConnection(), "");
            EXPECT_EQ(platforms->spawnPoint(), start);
        } else {
            EXPECT_EQ(platforms->connectionStarter->transform().parent()->position(), next);
            EXPECT_EQ(platforms->spawnPoint(), next + glm::vec3(0, 0, kConnectionLength));
        }
    }
}

TEST_F(PlatformManagerTest, PlacesOnePatchPerSecondOfGameTimeAndNothingWhilePaused) {
    StartTheme(0);
    EXPECT_EQ(platforms->platformArrayList.size(), 1u);
    RunSeconds(0.5);
    EXPECT_EQ(platforms->platformArrayList.size(), 1u);
    RunSeconds(1.0);
    EXPECT_EQ(platforms->platformArrayList.size(), 2u);

    // Game time stops at 1.5 seconds, so the third patch, due at 2, must not appear.
    engine.time().timeScale = 0.0;
    RunSeconds(5.0);
    EXPECT_EQ(platforms->platformArrayList.size(), 2u);
    EXPECT_EQ(NewestConnection(), "");

    engine.time().timeScale = 1.0;
    // Game time goes from 1.5 to 4.5 seconds, past the third patch at 2 and the connection at 3.
    // The count stays at 3 because the connection is not added to the patch list.
    RunSeconds(3.0);
    EXPECT_EQ(platforms->platformArrayList.size(), 3u);
    EXPECT_EQ(NewestConnection(), "connection 0");
}

TEST_F(PlatformManagerTest, ThemeChoiceSetsThemeAndWeather) {
    // Choice 4 is a second way to wrenmoor and ends up as theme 3. Choice 7 matches no theme: it
    // is stored unchanged, both weathers go off and no patch is placed.
    const struct {
        int choice;
        int theme;
        bool snow;
        bool leaves;
        const char* patches;  // null: nothing is placed
    } cases[] = {
        {0, 0, true, false, "fernhollow"}, {1, 1, false, true, "saltmarrow"}, {2, 2, false, false, "cindervale"},
        {3, 3, false, false, "wrenmoor"},  {4, 3, false, false, "wrenmoor"},  {7, 7, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        for (int run = 0; run < 3; ++run) {
            manager->snowParticles->SetActive(!c.snow);
            manager->leafParticles->SetActive(!c.leaves);
            RestartTheme(c.choice);
            EXPECT_EQ(PlatformManager::whichHurdleGenerate, c.theme);
            EXPECT_EQ(manager->snowParticles->activeSelf(), c.snow);
            EXPECT_EQ(manager->leafParticles->activeSelf(), c.leaves);
            if (c.patches) {
                ASSERT_EQ(platforms->platformArrayList.size(), 1u);
                EXPECT_EQ(platforms->platformArrayList[0]->name().rfind(c.patches, 0), 0u);
            } else {
                EXPECT_TRUE(platforms->platformArrayList.empty());
            }
        }
    }
}

TEST_F(PlatformManagerTest, RandomThemeIsWrenmoorTwiceAsOftenAsEachOther) {
    std::map<int, int> times;
    constexpr int kRuns = 500;
    for (int run = 0; run < kRuns; ++run) {
        platforms->StopAllCoroutines();
        platforms->Coroutine();
        ++times[PlatformManager::whichHurdleGenerate];
    }
    ASSERT_EQ(times.size(), 4u);
    for (const auto& [theme, count] : times) {
        SCOPED_TRACE(theme);
        // Five equally likely choices, two of them leading to wrenmoor, give shares of 0.4 and
        // 0.2. The margin of 0.07 is more than three standard deviations at 500 runs (about 0.022
        // and 0.018).
        const double share = static_cast<double>(count) / kRuns;
        if (theme == 3) {
            EXPECT_GT(share, 0.33);
            EXPECT_LT(share, 0.47);
        } else {
            EXPECT_GT(share, 0.13);
            EXPECT_LT(share, 0.27);
        }
    }
}

TEST_F(PlatformManagerTest, BlocksMayPlaceHurdlesOnlyOnTheGentlerTemplates) {
    std::vector<bool> seenByBlocks;
    // The recorder runs while a block is being built, so it shows that the switch is already set
    // for the patch when its block is made. Despite the name, true means hurdles are allowed.
    blocks->testBlocks = {{"recorder", [&](engine::GameObject&) { seenByBlocks.push_back(PlatformManager::notGenerateHurdles); }}};
    const struct {
        int theme;
        int firstRough;  // first template index on which hurdles are off
    } cases[] = {{0, 4}, {1, 4}, {2, 6}, {3, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        ThemePatches(c.theme) = Patches(c.theme, 8);
        std::set<bool> outcomes;
        for (int run = 0; run < 8; ++run) {
            // Must come before RestartTheme(), which places the first patch and its block at once.
            seenByBlocks.clear();
            RestartTheme(c.theme);
            RunSeconds(4.5);
            ASSERT_EQ(seenByBlocks.size(), 4u);
            EXPECT_TRUE(seenByBlocks[0]);
            for (std::size_t k = 0; k < seenByBlocks.size(); ++k) {
                EXPECT_EQ(seenByBlocks[k], PatchIndex(k) < c.firstRough);
                outcomes.insert(seenByBlocks[k]);
            }
        }
        EXPECT_EQ(outcomes.size(), 2u);
    }
}

TEST_F(PlatformManagerTest, ConnectionPatchesComeInTurnAcrossThemesAndTheNextRunFollowsThem) {
    for (int theme = 0; theme < 4; ++theme) ThemePatches(theme) = Patches(theme, 4);
    std::set<int> themes;
    platforms->gameStartFunction();
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE(run);
        themes.insert(PlatformManager::whichHurdleGenerate);
        RunSeconds(2.5);
        // The nine connection templates are used in order and then start over, so run 9 gets
        // connection 0 again, whatever the themes were.
        EXPECT_EQ(NewestConnection(), "connection " + std::to_string(run % 9));
        const glm::vec3 end = platforms->spawnPoint();
        platforms->Coroutine();
        EXPECT_EQ(PatchZ(0), end.z);
    }
    EXPECT_GT(themes.size(), 1u);
}

TEST_F(PlatformManagerTest, FirstPieceOfAConnectionTakesTheLookOfTheRunItEnds) {
    const auto& wrenmoor = platforms->wrenmoorTextures;
    // Themes 0 and 1 have one texture each. Themes 2 and 3 choose by the index of the run's last
    // patch, capped at 2, so ending on index 5 gives wrenmoor[2] just as index 2 does.
    const struct {
        int theme;
        int lastIndex;  // -1: any
        engine::TexturePtr texture;
    } cases[] = {
        {0, -1, platforms->patchesTexture[0]}, {1, -1, platforms->patchesTexture[1]},
        {2, 0, wrenmoor[0]},                   {2, 1, wrenmoor[1]},
        {3, 2, wrenmoor[2]},                   {3, 5, wrenmoor[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.theme << " ending on " << c.lastIndex);
        bool found = false;
        for (int attempt = 0; attempt < 100 && !found; ++attempt) {
            RestartTheme(c.theme);
            RunSeconds(3.5);
            found = c.lastIndex < 0 || PatchIndex(2) == c.lastIndex;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(TextureOf(platforms->connectionStarter), c.texture);
    }
    // Connection pieces are all built with this one material, so its staying untextured means the
    // starter was given a material of its own.
    EXPECT_EQ(connectionMaterial->mainTexture, nullptr);  // the templates keep their look
}

TEST_F(PlatformManagerTest, LastPieceOfAConnectionTakesTheLookOfTheNextRunHalfASecondLater) {
    const auto& wrenmoor = platforms->wrenmoorTextures;
    for (int next = 0; next < 4; ++next) {
        SCOPED_TRACE(next);
        RestartTheme(0);
        RunSeconds(3.5);
        const auto starter = platforms->connectionStarter;
        const auto end = platforms->connectionEnd;
        ASSERT_TRUE(end);

        platforms->test_PatchIndex = next;
        platforms->Coroutine();
        RunSeconds(0.4);
        EXPECT_EQ(TextureOf(end), nullptr);
        RunSeconds(0.2);
        // For themes 2 and 3 the look follows the first patch of the new run, whose index is 0 to
        // 2 and so fits the three textures.
        const engine::TexturePtr expected = next < 2 ? platforms->patchesEndTexture[next] : wrenmoor[PatchIndex(0)];
        EXPECT_EQ(TextureOf(end), expected);
        EXPECT_EQ(TextureOf(starter), platforms->patchesTexture[0]);
    }
}

TEST_F(PlatformManagerTest, TutorialTrackStandsAloneUntilTheTutorialIsDone) {
    for (const bool keyMissing : {true, false}) {
        SCOPED_TRACE(keyMissing);
        // A missing key and a stored 0 both mean the tutorial is still to be done; the fixture
        // stores 1, so each state is set up here.
        keyMissing ? prefs.DeleteKey("Tutorial") : prefs.SetInt("Tutorial", 0);
        const glm::vec3 start = platforms->spawnPoint();
        platforms->gameStartFunction();
        EXPECT_EQ(platforms->spawnPoint(), start + glm::vec3(0, 0, PatchLength(0)));
        RunSeconds(3.0);
        EXPECT_TRUE(platforms->platformArrayList.empty());
        EXPECT_EQ(NewestConnection(), "");
        EXPECT_TRUE(blocks->blockContainer->transform().children().empty());
    }
    const glm::vec3 tutorialEnd = platforms->spawnPoint();
    prefs.SetInt("Tutorial", 1);
    platforms->gameStartFunction();
    ASSERT_EQ(platforms->platformArrayList.size(), 1u);
    EXPECT_EQ(platforms->platformArrayList[0]->transform().position(), tutorialEnd);
}

TEST_F(PlatformManagerTest, StonesMarkTheEndsOfCindervaleAndWrenmoorRuns) {
    for (int theme : {2, 3}) {
        SCOPED_TRACE(theme);
        RestartTheme(theme);
        RunSeconds(3.5);
        ASSERT_EQ(platforms->platformArrayList.size(), 3u);
        // Templates come with starting stones shown and end stones hidden. The first patch has
        // both reversed, the middle one has its starting stones hidden, and the last keeps the
        // state it came with.
        const bool startingShown[] = {false, false, true};
        const bool endShown[] = {true, false, false};
        for (std::size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const auto stones = platforms->platformArrayList[k]->GetComponent<stonesGenerate>();
            EXPECT_EQ(stones->startingStones->activeSelf(), startingShown[k]);
            EXPECT_EQ(stones->endStones->activeSelf(), endShown[k]);
        }
    }
}

TEST_F(PlatformManagerTest, RunnerInTheConnectionTriggerMovesTheRevivePointEachTimeButSwitchesOnce) {
    StartTheme(0);
    RunSeconds(3.5);
    const float triggerZ = platforms->connectionStarter->transform().parent()->position().z + kTriggerZ;
    const glm::vec3 revivePoint = {0, 0, triggerZ + 270.0f};
    std::vector<engine::Ref<engine::GameObject>> finished = platforms->platformArrayList;
    auto& point = gameplay->rePositioning->transform();

    auto& stranger = Body("Coin", {0, 0, triggerZ - 30});
    MoveTo(stranger, {0, 0, triggerZ});
    EXPECT_EQ(point.position(), glm::vec3(0.0f));
    EXPECT_EQ(platforms->platformArrayList.size(), 3u);

    auto& runner = Body("Player", {0, 0, triggerZ - 30});
    RunFrames(3);
    MoveTo(runner, {0, 0, triggerZ});
    EXPECT_EQ(point.position(), revivePoint);
    for (const auto& patch : finished) EXPECT_FALSE(patch);
    ASSERT_EQ(platforms->platformArrayList.size(), 1u);
    const auto newRun = platforms->platformArrayList[0];
    // The connection begins 10 before the trigger and is 50 long, so the new run starts 40 past
    // triggerZ.
    EXPECT_EQ(newRun->transform().position().z, triggerZ - kTriggerZ + kConnectionLength);

    // Leaving and coming back is a second entry: the cleared revive point is set again, but the
    // same patch staying first shows that no further run began.
    point.SetPosition(glm::vec3(0.0f));
    MoveTo(runner, {0, 0, triggerZ - 30});
    MoveTo(runner, {0, 0, triggerZ});
    EXPECT_EQ(point.position(), revivePoint);
    EXPECT_EQ(platforms->platformArrayList.at(0), newRun);
    EXPECT_EQ(platforms->bridgeVariable, 1);
}

}  // namespace
