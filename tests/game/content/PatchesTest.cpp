/*
 * Builds the shipped patch templates, connections, textures and weather from the data tables and
 * checks them by instantiating them and reading the transforms, colliders and materials that
 * result. PatchesTest looks at pieces standing on their own, PatchStreamingTest moves bodies
 * through a streamed connection, ConnectionViewTest measures connections against the game scene's
 * camera and runner, and TrackDataTest breaks the track JSON and expects a precise message. The
 * fixtures fill their PlatformManager in the constructor, so the templates are there before a test
 * body starts. The free helpers walk an instance's object tree and feed the checks with tagged
 * objects, named objects and collider bounds.
 */
#include <nlohmann/json.hpp>

#include "content/track/Patches.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/data/DataFiles.h"
#include "content/data/DataTables.h"
#include "content/track/Themes.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/DisablePatch.h"
#include "game/track/DisablePreviousPatches.h"
#include "game/track/HurdlesGeneratorForSpecificpatches.h"
#include "game/track/PlatformManager.h"
#include "game/track/stonesGenerate.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/track/TrackFixture.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Lane centres on x. The fixed spots are looked up here with exact float equality, so these must
// be the very values the track data yields, not near ones.
constexpr std::array<float, 3> kLanes = {-6.0f, 0.0f, 6.0f};
// Widens a lane centre to the strip the runner fills: lane 6 becomes 5.5 to 6.5.
constexpr float kRunnerRadius = 0.5f;
// Tags that make a collider count as a hurdle even when it is a trigger.
const std::set<std::string> kHurdleTags = {"Train", "Trainx", "SmallBarigade", "LargeBarigade", "Side Collider"};

// Breadth first with the root at the front. The list grows while it is walked, so the loop uses an
// index: push_back may move the storage and would invalidate an iterator.
std::vector<GameObject*> TreeOf(GameObject& root) {
    std::vector<GameObject*> objects{&root};
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (engine::Transform* child : objects[i]->transform().children()) objects.push_back(&child->gameObject());
    }
    return objects;
}

std::vector<GameObject*> Tagged(GameObject& root, const std::string& tag) {
    std::vector<GameObject*> found;
    for (GameObject* object : TreeOf(root)) {
        if (object->CompareTag(tag)) found.push_back(object);
    }
    return found;
}

std::vector<GameObject*> Named(GameObject& root, const std::string& name) {
    std::vector<GameObject*> found;
    for (GameObject* object : TreeOf(root)) {
        if (object->name() == name) found.push_back(object);
    }
    return found;
}

// Colliders that stop or end a run: solid ones and the tagged hurdle faces.
std::vector<engine::Bounds> HurdleBounds(GameObject& root) {
    // Bounds are copied as they stand at the time of the call, so call this only after the hurdles
    // have been spawned and placed.
    std::vector<engine::Bounds> found;
    for (GameObject* object : TreeOf(root)) {
        for (auto& collider : object->GetComponents<engine::Collider>()) {
            // A trigger with any other tag is left out: it neither stops the runner nor counts as
            // a hurdle face.
            if (!collider->isTrigger() || kHurdleTags.count(object->tag())) found.push_back(collider->bounds());
        }
    }
    return found;
}

// Gives the first trigger box, breadth first, that sits on the same object as a T. An object with
// a T but no trigger box is passed over and the search goes on.
template <class T>
engine::Bounds TriggerOf(GameObject& root) {
    for (GameObject* object : TreeOf(root)) {
        if (!object->GetComponent<T>()) continue;
        auto box = object->GetComponent<engine::BoxCollider>();
        if (box && box->isTrigger()) return box->bounds();
    }
    // A fatal assertion cannot be used in a function that returns a value, so this records a
    // failure and hands back default bounds; the calling test carries on with them but is already
    // failed.
    ADD_FAILURE() << root.name() << " has no trigger box with its " << typeid(T).name();
    return {};
}

// The templates of the four themes with their names, plain (block) patches first.
struct ThemeList {
    const char* name;
    // A pointer to member, so the table can be a constant without any PlatformManager; tests apply
    // it to their own instance with platforms.*theme.patches.
    std::vector<engine::Template> PlatformManager::*patches;
    std::size_t minimum;
    int blockPatches;  // the streamer's rule: only these get obstacle blocks
    // Whether every template of the theme carries a stonesGenerate component; the stones test
    // demands it where true and forbids it where false.
    bool stones;
};
// Minimum and block count together promise fixed-spot patches too: at least 8 templates with 4
// block ones leaves 4 or more, and at least 10 with 6 again leaves 4 or more.
const ThemeList kThemes[] = {{"fernhollow", &PlatformManager::fernhollowPatches, 8, 4, false},
                             {"saltmarrow", &PlatformManager::saltmarrowPatches, 8, 4, false},
                             {"cindervale", &PlatformManager::cindervalePatches, 10, 6, true},
                             {"wrenmoor", &PlatformManager::wrenmoorPatches, 10, 6, true}};

class PatchesTest : public EngineFixture {
protected:
    // The camera and platforms members below are initialised before this body runs, so both can be
    // used here.
    PatchesTest() {
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        content::FillPlatformManager(platforms, content::Tables().runner);
    }

    // Patches stand on the track's axis and differ in z alone, so a world z inside one is its
    // local z plus the z given here.
    GameObject& Place(const engine::Template& patch, float z) { return engine.Instantiate(patch, {0.0f, 0.0f, z}); }

    const content::TrackTuning& tuning = content::Tables().track;
    GameObject& camera = engine.CreateObject("Main Camera");
    PlatformManager& platforms = engine.CreateObject("PlatformManager").AddComponent<PlatformManager>();
};

TEST_F(PatchesTest, ThemesHaveEnoughTemplatesAndThereAreNineConnections) {
    for (const ThemeList& theme : kThemes) {
        SCOPED_TRACE(theme.name);
        EXPECT_GE((platforms.*theme.patches).size(), theme.minimum);
        // A theme run places half of the templates: at least one patch beyond the starting one.
        EXPECT_GE((platforms.*theme.patches).size() / 2, 2u);
    }
    EXPECT_EQ(platforms.connectionPatch.size(), 9u);
    EXPECT_TRUE(platforms.tutPath.build);
}

// Places the tutorial track and then every theme patch end to end, each at the z where the one
// before it stopped, and measures the running surface from its tiles.
TEST_F(PatchesTest, EveryPatchRunsFromItsRootToItsSpwanPointWithoutGaps) {
    struct Case {
        std::string name;
        const engine::Template* patch;
        float length;
    };
    // The tutorial has a length of its own, so each case carries the length it is measured
    // against.
    std::vector<Case> cases{{"tutorial track", &platforms.tutPath, tuning.tutorialLength}};
    for (const ThemeList& theme : kThemes) {
        for (const auto& patch : platforms.*theme.patches) cases.push_back({patch.name, &patch, tuning.patchLength});
    }
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = Place(*c.patch, z);
        auto spawn = root.FindChild("Spwan Point");
        // Fatal, because the next line dereferences the spawn point.
        ASSERT_TRUE(spawn);
        // Compared exactly, x and y included: an offset here would shift whatever is placed at
        // this point.
        EXPECT_EQ(spawn->transform().localPosition(), glm::vec3(0.0f, 0.0f, c.length));
        // The running surface covers the whole stretch, so one patch joins the next seamlessly.
        float from = 1e9f, to = -1e9f, covered = 0.0f;
        // A tile's z scale is taken as its length and its local z as its middle: scale 20 at z 10
        // covers 0 to 20. Without a tile, from and to keep their extreme start values and the
        // checks below fail.
        for (GameObject* tile : Named(root, "Track")) {
            const float half = tile->transform().localScale().z * 0.5f;
            from = std::min(from, tile->transform().localPosition().z - half);
            to = std::max(to, tile->transform().localPosition().z + half);
            covered += 2.0f * half;
        }
        EXPECT_NEAR(from, 0.0f, 1e-3f);
        EXPECT_NEAR(to, c.length, 1e-3f);
        // The outer ends alone would hide a hole in the middle: a missing tile of 25 leaves from
        // and to right but the sum 25 short. The tolerance is wider than for the ends because
        // rounding adds up over the tiles.
        EXPECT_NEAR(covered, c.length, 1e-2f);
        z += c.length;
    }
    // The tutorial track wears the fernhollow look.
    GameObject& tutorial = Place(platforms.tutPath, -5000.0f);
    GameObject& fernhollow = Place(platforms.fernhollowPatches.at(0), -8000.0f);
    // Compares the material handles, so both tracks must use one and the same material object, not
    // two that look alike.
    EXPECT_EQ(Named(tutorial, "Track").at(0)->GetComponent<engine::MeshRenderer>()->material,
              Named(fernhollow, "Track").at(0)->GetComponent<engine::MeshRenderer>()->material);
}

// A template's position in its theme's list decides which rule applies: in fernhollow, indices 0
// to 3 are block patches and those from 4 on must bring fixed spots.
TEST_F(PatchesTest, BlockPatchesHaveFreeLanesAndTheOthersFixedSpotsThatLeaveALaneFree) {
    float z = 0.0f;
    for (const ThemeList& theme : kThemes) {
        const auto& patches = platforms.*theme.patches;
        for (std::size_t index = 0; index < patches.size(); ++index) {
            SCOPED_TRACE(patches[index].name);
            GameObject& root = Place(patches[index], z);
            // Advanced before the checks, so that the early continue for block patches still moves
            // the next patch on to free ground.
            z += tuning.patchLength;
            RunFrames(1);  // the fixed spots are filled before the patch's first frame
            auto spots = root.GetComponent<HurdlesGeneratorForSpecificpatches>();
            // Mud or water alone is enough to make a patch wet.
            const bool wet = !Named(root, "Mud").empty() || !Named(root, "Water").empty();
            if (static_cast<int>(index) < theme.blockPatches) {
                EXPECT_FALSE(spots);
                EXPECT_FALSE(wet);
                // Even the side colliders count here, so a block patch must come with no solid
                // collider or hurdle face at all.
                EXPECT_TRUE(HurdleBounds(root).empty());
                continue;
            }
            ASSERT_TRUE(spots);
            EXPECT_FALSE(spots->hurdles.empty());
            EXPECT_FALSE(spots->spawnPoints.empty());
            EXPECT_FALSE(spots->coinsSpawnPoint.empty());
            // Enough coin sets for each coin spawn point to have a different one.
            EXPECT_GE(spots->coinsSet.size(), spots->coinsSpawnPoint.size());
            EXPECT_TRUE(wet);
            std::map<float, std::set<float>> rows;  // lane x by distance into the patch
            // Groups the spots by their exact z. Each row is a set, so two spots in the same lane
            // count as one blocked lane.
            for (const auto& spot : spots->spawnPoints) rows[spot->localPosition().z].insert(spot->localPosition().x);
            for (const auto& [at, xs] : rows) {
                // Three different lanes in one row would block the way: lanes -6 and 6 give size 2
                // and pass, adding 0 gives 3 and fails.
                EXPECT_LT(xs.size(), 3u) << "row at " << at;
                for (float x : xs) EXPECT_NE(std::find(kLanes.begin(), kLanes.end(), x), kLanes.end());
            }
            // With the hurdles in place, at every step along the patch some lane is clear.
            const auto hurdles = HurdleBounds(root);
            // Without this the loop below would pass trivially on a patch whose hurdles never
            // appeared.
            EXPECT_FALSE(hurdles.empty());
            // Hurdle bounds are in world space, so steps along the patch are measured from the
            // root's world z.
            const float start = root.transform().position().z;
            for (float step = 0.0f; step < tuning.patchLength; step += 1.0f) {
                const bool laneFree = std::any_of(kLanes.begin(), kLanes.end(), [&](float lane) {
                    return std::none_of(hurdles.begin(), hurdles.end(), [&](const engine::Bounds& b) {
                        // A hurdle blocks a lane when it overlaps the runner's strip in x and
                        // contains this z. With x from 4 to 8 it blocks lane 6, as 4 < 6.5 and 5.5
                        // < 8, but not lane 0, as 4 < 0.5 is false. Height is ignored, so a hurdle
                        // low enough to jump counts as blocking too.
                        return b.min().x < lane + kRunnerRadius && lane - kRunnerRadius < b.max().x &&
                               b.min().z <= start + step && start + step <= b.max().z;
                    });
                });
                // Fatal, so one blocked stretch is reported once rather than at each step through
                // it.
                ASSERT_TRUE(laneFree) << "all lanes blocked " << step << " into the patch";
            }
        }
    }
}

TEST_F(PatchesTest, CindervaleAndWrenmoorPatchesFrameTheirEndsWithHiddenStones) {
    for (const ThemeList& theme : kThemes) {
        for (const auto& patch : platforms.*theme.patches) {
            SCOPED_TRACE(patch.name);
            GameObject& root = Place(patch, 0.0f);
            auto stones = root.GetComponent<stonesGenerate>();
            ASSERT_EQ(static_cast<bool>(stones), theme.stones);
            // The assertion above has already matched the component to the theme, so a patch
            // without stones here is one that should have none.
            if (!stones) continue;
            ASSERT_TRUE(stones->startingStones);
            ASSERT_TRUE(stones->endStones);
            RunFrames(1);
            for (const auto& row : {stones->startingStones, stones->endStones}) {
                EXPECT_TRUE(row->transform().IsChildOf(root.transform()));
                EXPECT_FALSE(row->activeSelf());
                EXPECT_TRUE(row->GetComponentInChildren<engine::MeshRenderer>(true));
            }
            // The end stones meet the connection before the run, the starting ones the next.
            EXPECT_LT(stones->endStones->transform().localPosition().z, 10.0f);
            EXPECT_GT(stones->startingStones->transform().localPosition().z, tuning.patchLength - 10.0f);
            engine.Destroy(root);
        }
    }
}

// Puts all the connections and one ordinary patch into the scene together, then counts how many
// renderers use each material. Sharing would let a change to one piece's material show on another
// object.
TEST_F(PatchesTest, ConnectionPiecesCarryMaterialsOfTheirOwn) {
    std::vector<GameObject*> pieces;
    for (std::size_t i = 0; i < platforms.connectionPatch.size(); ++i) {
        SCOPED_TRACE(platforms.connectionPatch[i].name);
        GameObject& root = Place(platforms.connectionPatch[i], 1000.0f * static_cast<float>(i));
        EXPECT_TRUE(root.FindChild("Spwan Pointx"));
        const auto starters = Tagged(root, "ConnctionStarter");
        const auto ends = Tagged(root, "ConnectionEnd");
        // Exactly one of each, since the first element is taken as the piece just below.
        ASSERT_EQ(starters.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_LT(starters[0]->transform().position().z, ends[0]->transform().position().z);
        pieces.insert(pieces.end(), {starters[0], ends[0]});
    }
    // An ordinary patch joins the scene so that a material borrowed from the normal track also
    // pushes a count above one.
    Place(platforms.fernhollowPatches.at(0), -1000.0f);
    std::map<const engine::Material*, int> uses;
    // Has to run after every patch is placed, because it counts the renderers found in the scene
    // at this moment. The key is the material's address, so equal-looking but separate materials
    // count apart.
    for (const auto& renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) ++uses[renderer->material.get()];
    for (GameObject* piece : pieces) {
        auto renderer = piece->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer);
        ASSERT_TRUE(renderer->material);
        // One use is the piece's own renderer; a second means somebody else draws with the same
        // material.
        EXPECT_EQ(uses[renderer->material.get()], 1) << piece->name() << " shares its material";
    }
}

// Mean difference per colour channel, 0 to 255, of two textures of one size.
double Difference(const engine::Texture& a, const engine::Texture& b) {
    double sum = 0.0;
    // Indexes b by a's size, so both must be equally large; the caller asserts that first. Alpha
    // is averaged in as well: colours 16 apart with equal alpha give 48 / 4 = 12, not 16.
    for (std::size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / static_cast<double>(a.pixels.size());
}

// Gathers the 2 + 2 + 3 textures in one list and compares each of the 21 pairs.
TEST_F(PatchesTest, ConnectionTexturesAreMadeAndEachLooksDifferent) {
    ASSERT_EQ(platforms.patchesTexture.size(), 2u);
    ASSERT_EQ(platforms.patchesEndTexture.size(), 2u);
    ASSERT_EQ(platforms.wrenmoorTextures.size(), 3u);
    std::vector<engine::TexturePtr> all;
    for (const auto* list : {&platforms.patchesTexture, &platforms.patchesEndTexture, &platforms.wrenmoorTextures}) {
        all.insert(all.end(), list->begin(), list->end());
    }
    for (const auto& texture : all) {
        ASSERT_TRUE(texture);
        ASSERT_GT(texture->width, 0);
        // Four bytes for each pixel. The size must be right here because the comparison below
        // indexes the raw bytes.
        ASSERT_EQ(texture->pixels.size(), static_cast<std::size_t>(texture->width * texture->height * 4)) << texture->name;
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starts after i, so no texture meets itself, which would differ by 0, and no pair is
        // compared twice.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            ASSERT_EQ(all[i]->pixels.size(), all[j]->pixels.size());
            EXPECT_GT(Difference(*all[i], *all[j]), 12.0) << all[i]->name << " and " << all[j]->name;
        }
    }
}

// The streamer with the real templates, textures and factories.
class PatchStreamingTest : public track_test::TrackFixture {
protected:
    PatchStreamingTest() { content::FillPlatformManager(*platforms, content::Tables().runner); }
};

// Lets a whole wrenmoor run and its connection be laid out, then sends a body through the
// connection's two triggers in turn: the first swaps the old run for the next one, the second
// removes the connection.
TEST_F(PatchStreamingTest, RunnerCrossingTheConnectionStartsTheNextRunAtSpwanPointx) {
    StartTheme(3);
    const std::size_t runLength = platforms->wrenmoorPatches.size() / 2;
    // One second for each patch of the run and half a second over; ten templates make a run of 5
    // and a wait of 5.5 seconds.
    RunSeconds(static_cast<double>(runLength) + 0.5);
    ASSERT_TRUE(platforms->connectionStarter);
    ASSERT_TRUE(platforms->connectionEnd);
    ASSERT_EQ(platforms->platformArrayList.size(), runLength);
    // The starter piece is a direct child of the connection's root, so its parent is the whole
    // patch.
    GameObject& connection = platforms->connectionStarter->transform().parent()->gameObject();
    const glm::vec3 end = connection.FindChild("Spwan Pointx")->transform().position();
    // The streamer's next position has already moved past the connection, although no patch of the
    // next run stands there yet.
    EXPECT_EQ(platforms->spawnPoint(), end);
    const engine::Bounds trigger = TriggerOf<DisablePreviousPatches>(connection);

    // The body starts 5 before the trigger and then moves to 1 inside it, so it enters the box
    // instead of being created within it.
    GameObject& runner = Body("Player", {kLanes[2], 1.0f, trigger.min().z - 5.0f});
    MoveTo(runner, {kLanes[2], 1.0f, trigger.min().z + 1.0f});
    // The old run is gone from the list and a single patch of the next run has taken its place, at
    // the connection's end.
    ASSERT_EQ(platforms->platformArrayList.size(), 1u);
    EXPECT_EQ(platforms->platformArrayList[0]->transform().position(), end);
    EXPECT_EQ(platforms->spawnPoint(), end + glm::vec3(0.0f, 0.0f, content::Tables().track.patchLength));

    // Past its end the runner leaves the connection patch behind, and it goes.
    const engine::Ref<GameObject> passed(connection);
    // The trigger's bounds are read before the move, while the connection still exists. The Ref
    // made above turns false once its object is destroyed, which the next line relies on.
    MoveTo(runner, {kLanes[0], 1.0f, TriggerOf<DisablePatch>(connection).min().z + 1.0f});
    EXPECT_FALSE(passed);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Sends a coin and then the runner through the switch trigger. The coin has to go first: after the
// runner has passed, a playing animation would no longer tell who started it.
TEST_F(PatchStreamingTest, TheBridgeFlagsWaveOnceWhenTheRunnerPassesTheThemeSwitch) {
    StartTheme(3);
    RunSeconds(static_cast<double>(platforms->wrenmoorPatches.size() / 2) + 0.5);
    ASSERT_TRUE(platforms->connectionStarter);
    GameObject& connection = platforms->connectionStarter->transform().parent()->gameObject();
    const engine::Ref<GameObject> flags = connection.FindChild("BridgeFlags");
    ASSERT_TRUE(flags);
    const engine::Ref<engine::Animation> wave = flags->GetComponent<engine::Animation>();
    const engine::Ref<engine::Transform> flag = flags->transform().Find("LeftFlag");
    ASSERT_TRUE(wave && flag);
    const engine::Bounds trigger = TriggerOf<DisablePreviousPatches>(connection);
    // One unit past the trigger's near face in the middle lane; both bodies start 6 before this,
    // so 5 outside the box.
    const glm::vec3 inside{kLanes[1], 1.0f, trigger.min().z + 1.0f};

    // Only the runner sets them off.
    MoveTo(Body("Coin", inside - glm::vec3(0.0f, 0.0f, 6.0f)), inside);
    EXPECT_FALSE(wave->isPlaying());
    GameObject& runner = Body("Player", inside - glm::vec3(0.0f, 0.0f, 6.0f));
    MoveTo(runner, inside);
    EXPECT_TRUE(wave->IsPlaying("Wave"));
    RunSeconds(0.25);
    // The angle of the local rotation is measured from no rotation at all, so the flag must hang
    // unrotated when at rest.
    EXPECT_GT(glm::angle(flag->localRotation()), glm::radians(20.0f)) << "the flag swings about its pole";
    // With the 0.25 above, 1.85 seconds have passed since the trigger, by which time the single
    // wave must have ended.
    RunSeconds(1.6);
    EXPECT_FALSE(wave->isPlaying()) << "it waves once";
    EXPECT_LT(glm::angle(flag->localRotation()), 0.01f) << "and hangs still again";
}

// The numbers that decide what the player sees come from the game scene itself.
class ConnectionViewTest : public GameSceneFixture {
protected:
    ConnectionViewTest() {
        auto& holder = engine.CreateObject("PlatformManager");
        content::FillPlatformManager(holder.AddComponent<PlatformManager>(), content::Tables().runner);
        patches = holder.GetComponent<PlatformManager>()->connectionPatch;
    }
    std::vector<engine::Template> patches;
};

// Works out where the camera stands at the moment the runner meets each trigger, and checks that
// nothing the switch adds or removes can be seen from there.
TEST_F(ConnectionViewTest, TheNextRunIsPlacedBeforeTheTrackEndComesIntoView) {
    const auto camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    // How far the camera trails the runner. With a trail of 10 and a trigger face at 5020, the
    // camera is at 5010 when the runner arrives.
    const float trail = position().z - camera->transform().position().z;
    ASSERT_GT(trail, 0.0f);
    // The top of a runner at jetpack height, which the trigger box must reach.
    const float highest = manager().jetPackHeight + runner().controller->height();
    for (std::size_t i = 0; i < patches.size(); ++i) {
        SCOPED_TRACE(patches[i].name);
        GameObject& root = engine.Instantiate(patches[i], {0.0f, 0.0f, 5000.0f + 1000.0f * static_cast<float>(i)});
        const float start = root.transform().position().z;
        const float end = root.FindChild("Spwan Pointx")->transform().position().z;
        const engine::Bounds trigger = TriggerOf<DisablePreviousPatches>(root);
        // When the runner meets the trigger, the end of the track lies beyond the far clip plane...
        EXPECT_GT(end - (trigger.min().z - trail), camera->farClipPlane);
        // Besides being out of sight, the next run must start at least 100 units ahead of the
        // runner.
        EXPECT_GE(end - trigger.min().z, 100.0f);
        // ...and the camera is already over the connection, past the run the switch removes.
        EXPECT_GE(trigger.min().z - trail, start);
        // It catches the runner in every lane, rolling, jumping or flying.
        EXPECT_LE(trigger.min().x, manager().lanePositions[0] - kRunnerRadius);
        // Together with the line above, the box spans the outer lanes plus the runner's radius on
        // both sides.
        EXPECT_GE(trigger.max().x, manager().lanePositions[2] + kRunnerRadius);
        EXPECT_LE(trigger.min().y, 0.0f);
        EXPECT_GE(trigger.max().y, highest);
        // The patch goes once the camera has left it behind.
        EXPECT_GE(TriggerOf<DisablePatch>(root).min().z - trail, end);
    }
}

// Shows each weather in turn with the camera at two places far apart, and expects every living
// particle to lie in front of the camera both times.
TEST_F(PatchesTest, WeatherStartsHiddenAndFallsAheadOfTheCameraOnceShown) {
    GameManager& manager = engine.CreateObject("GameManager").AddComponent<GameManager>();
    content::BuildWeather(engine, manager);
    ASSERT_TRUE(manager.snowParticles);
    ASSERT_TRUE(manager.leafParticles);
    EXPECT_NE(manager.snowParticles.get(), manager.leafParticles.get());
    for (const auto& weather : {manager.snowParticles, manager.leafParticles}) {
        SCOPED_TRACE(weather->name());
        EXPECT_FALSE(weather->activeSelf());
        weather->SetActive(true);
        // The jump to 3000 shows that the weather follows the camera: particles left over from z 0
        // would fall outside the window and fail the count.
        for (float z : {0.0f, 3000.0f}) {
            camera.transform().SetPosition({0.0f, 7.5f, z});
            RunSeconds(4.0);  // longer than a flake or leaf lives
            const auto& particles = weather->GetComponent<engine::ParticleSystem>()->particles();
            // Guards the count below, which would hold for zero particles as well.
            ASSERT_FALSE(particles.empty());
            const auto ahead = std::count_if(particles.begin(), particles.end(), [&](const auto& p) {
                return p.position.z > z && p.position.z < z + 200.0f && std::abs(p.position.x) < 40.0f;
            });
            EXPECT_EQ(ahead, static_cast<long>(particles.size()));
        }
        weather->SetActive(false);
    }
}

// The shipped track data with one change, read again.
std::string MistakeIn(const std::function<void(json&)>& change) {
    // Parsed anew for each call, so one case's change never reaches the next. An empty result
    // means the data was accepted; an exception other than runtime_error is not caught and fails
    // the test.
    json data = json::parse(content::EmbeddedDataFile("track.json"));
    change(data);
    try {
        content::ReadTrackTuning(content::DataField(data), 6.0f);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(TrackDataTest, MistakesSayWhereAndWhat) {
    struct Case {
        const char* change;
        std::function<void(json&)> apply;
        const char* message;
    };
    // Each change breaks one rule of otherwise good data. For instance, moving zigzag's second row
    // to z 40 leaves it 20 behind the first at z 20, under the 45 demanded.
    const Case cases[] = {
        {"no patch length", [](json& d) { d.erase("patchLength"); }, "patchLength is missing"},
        {"slow patches", [](json& d) { d["patchLength"] = 90; }, "patchLength must be over 100"},
        {"text for a number", [](json& d) { d["fixedSpotLayouts"]["gates"]["rows"][0]["z"] = "30"; },
         "fixedSpotLayouts.gates.rows[0].z must be a number"},
        {"trigger at the start", [](json& d) { d["connection"]["triggerZ"] = 5; }, "connection.triggerZ must be at least 11"},
        {"short connection", [](json& d) { d["connection"]["length"] = 150; },
         "connection.triggerZ must stand at least 209 before the end"},
        {"low trigger", [](json& d) { d["connection"]["triggerHeight"] = 10; }, "connection.triggerHeight must be at least 32"},
        {"no connections", [](json& d) { d["connection"]["count"] = 0; }, "connection.count must be a whole number from 1 to 100"},
        {"a row across every lane", [](json& d) { d["fixedSpotLayouts"]["zigzag"]["rows"][1]["lanes"] = {0, 1, 2}; },
         "fixedSpotLayouts.zigzag.rows[1] blocks all three lanes at z 80"},
        {"a fourth lane", [](json& d) { d["fixedSpotLayouts"]["zigzag"]["rows"][0]["lanes"][0] = 3; },
         "fixedSpotLayouts.zigzag.rows[0].lanes[0] must be a whole number from 0 to 2"},
        {"rows too close", [](json& d) { d["fixedSpotLayouts"]["zigzag"]["rows"][1]["z"] = 40; },
         "fixedSpotLayouts.zigzag.rows at z 20 and 40 are closer than 45"},
        {"a row at the very end", [](json& d) { d["fixedSpotLayouts"]["wall"]["rows"][2]["z"] = 190; },
         "fixedSpotLayouts.wall.rows[2].z must lie between 0 and 155"},
        {"unknown hurdles", [](json& d) { d["fixedSpotLayouts"]["gates"]["hurdles"] = "boats"; },
         "fixedSpotLayouts.gates.hurdles must be \"trains\", \"barricades\" or \"mixed\""},
        {"mud past the end", [](json& d) { d["fixedSpotLayouts"]["gates"]["mud"][0]["length"] = 150; },
         "fixedSpotLayouts.gates.mud[0] must lie within the patch"},
        {"an unknown layout", [](json& d) { d["themes"]["wrenmoor"]["fixedSpotPatches"][1] = "maze"; },
         "themes.wrenmoor.fixedSpotPatches[1] names no layout"},
        {"a missing theme", [](json& d) { d["themes"].erase("cindervale"); }, "themes.cindervale is missing"},
    };
    // The unchanged data must read without complaint; otherwise the messages below could come from
    // something other than the change.
    EXPECT_EQ(MistakeIn([](json&) {}), "");
    for (const Case& c : cases) {
        const std::string message = MistakeIn(c.apply);
        // Looks for the text anywhere in the message. A mistake that is accepted yields an empty
        // message, which contains none of the texts, so it fails as well.
        EXPECT_NE(message.find(c.message), std::string::npos) << c.change << ": " << message;
    }
}

}  // namespace
