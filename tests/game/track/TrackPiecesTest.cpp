/*
 * Runs small track components in a simulated engine and checks when the object that carries them
 * disappears. Each test builds a root with the component on a child, keeps an engine::Ref to the
 * root, then moves a body or the camera and reads the Ref as a bool, which turns false once the
 * root is gone. In the camera tests the order of MoveCamera and RunSeconds decides which periodic
 * check sees which position.
 */
#include "game/track/DestroyObstacle.h"
#include "game/track/DestroyPowerUp.h"
#include "game/track/DisablePatch.h"
#include "game/track/PowerUpGenerator.h"
#include "tests/game/track/TrackFixture.h"

namespace {

// The small components patches, hurdles and pickups carry.
class TrackPiecesTest : public track_test::TrackFixture {
protected:
    TrackPiecesTest() { generator = &engine.CreateObject("PowerUpGenerator").AddComponent<PowerUpGenerator>(); }

    // A root at z with a child carrying the component T.
    template <class T>
    engine::GameObject& WithChild(const std::string& name, float z) {
        auto& root = engine.CreateObject(name);
        root.transform().SetPosition({0, 0, z});
        // The component sits on the child while callers watch the root, so an expired Ref shows
        // that the whole piece went, not just the child.
        engine.CreateObject("Check", &root.transform()).AddComponent<T>();
        return root;
    }

    void MoveCamera(float z) { camera->transform().SetPosition({0, 0, z}); }

    PowerUpGenerator* generator = nullptr;
};

TEST_F(TrackPiecesTest, PatchGoesAwayWhenTheRunnerEntersItOnly) {
    auto& patch = engine.CreateObject("Patch");
    patch.transform().SetPosition({0, 0, 50});
    auto& entry = engine.CreateObject("Entry", &patch.transform());
    auto& box = entry.AddComponent<engine::BoxCollider>();
    box.SetSize({20, 20, 2});
    box.SetTrigger(true);
    entry.AddComponent<DisablePatch>();
    const engine::Ref<engine::GameObject> alive(patch);

    MoveTo(Body("Coin", {0, 0, 0}), {0, 0, 50});
    EXPECT_TRUE(alive);
    EXPECT_TRUE(patch.activeSelf());

    MoveTo(Body("Player", {0, 0, 0}), {0, 0, 50});
    // Only the Ref is read here, since the patch reference would dangle once the object is
    // destroyed.
    EXPECT_FALSE(alive);
}

TEST_F(TrackPiecesTest, HurdleGoesOnceTheCameraHasPassedIt) {
    const engine::Ref<engine::GameObject> passed(WithChild<DestroyObstacle>("Passed hurdle", 30));
    const engine::Ref<engine::GameObject> ahead(WithChild<DestroyObstacle>("Hurdle ahead", 100));
    RunSeconds(3.0);  // looked at 1 s in, next at 3.2 s
    EXPECT_TRUE(passed);

    MoveCamera(50);
    RunSeconds(0.1);
    EXPECT_TRUE(passed);  // the camera is looked at only every 2.2 s
    // Total time goes from 3.1 s to 3.3 s, across the check due at 1 + 2.2 = 3.2 s.
    RunSeconds(0.2);
    EXPECT_FALSE(passed);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->activeSelf());
}

TEST_F(TrackPiecesTest, AHurdleSwitchedOnLateLooksOnceASecondAfterwards) {
    auto& late = WithChild<DestroyObstacle>("Late hurdle", 30);
    late.SetActive(false);
    RunSeconds(0.5);
    late.SetActive(true);
    late.SetActive(false);
    late.SetActive(true);  // two enables, still one check
    const engine::Ref<engine::GameObject> hurdle(late);
    MoveCamera(50);
    // Enabled at 0.5 s, the check is due at 1.5 s: this run stops at 1.4 s, the next at 1.6 s. A
    // check counted from creation would fall at 1.0 s and fail the first expectation.
    RunSeconds(0.9);
    EXPECT_TRUE(hurdle);
    RunSeconds(0.2);
    EXPECT_FALSE(hurdle);
}

TEST_F(TrackPiecesTest, PowerUpBehindTheCameraIsRemovedAndFreesTheScreen) {
    const std::size_t objects = engine.objectCount();
    generator->GenerateRandomPower({0, 0, 40});
    EXPECT_TRUE(generator->isPowerOnScreen);
    EXPECT_EQ(engine.objectCount(), objects);  // only the flag

    const engine::Ref<engine::GameObject> passed(WithChild<DestroyPowerUp>("Passed pickup", 30));
    const engine::Ref<engine::GameObject> ahead(WithChild<DestroyPowerUp>("Pickup ahead", 100));
    RunSeconds(1.5);
    EXPECT_TRUE(passed);
    EXPECT_TRUE(generator->isPowerOnScreen);

    MoveCamera(50);
    RunSeconds(1.0);
    EXPECT_FALSE(passed);
    EXPECT_TRUE(ahead);
    EXPECT_FALSE(generator->isPowerOnScreen);
}

}  // namespace
