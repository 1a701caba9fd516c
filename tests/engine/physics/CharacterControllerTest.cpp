/*
 * Drives a capsule controller through Move and checks where it ends up, which collision flags it
 * returns and whether it counts as grounded. The fixture builds solids from their corners and lets
 * a runner fall frame by frame. The ground at y = 0 needs no collider; solids are added where a
 * test wants something else to hit. Move acts at once, while contacts with triggers arrive in a
 * later physics step, so the trigger tests run frames before they look.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::CollisionFlags;
using engine::GameObject;

class CharacterController : public PhysicsTest {
protected:
    static engine::CharacterController& ControllerOf(GameObject& runner) {
        return *runner.GetComponent<engine::CharacterController>();
    }
    engine::BoxCollider& Solid(const glm::vec3& min, const glm::vec3& max) {
        // Corners (1.5, 0, -10) and (2.5, 3, 10) become a box centred at (2, 1.5, 0) with size (1,
        // 3, 20).
        return AddBox(Place("solid", (min + max) * 0.5f), max - min, false);
    }
    // Moves once per 1/60 s frame until the time is up; returns the lowest height seen.
    float Fall(GameObject& runner, float speed, float seconds) {
        float lowest = runner.transform().position().y;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            ControllerOf(runner).Move({0, -speed / 60.0f, 0});
            lowest = std::min(lowest, runner.transform().position().y);
            engine.RunFrame(1.0 / 60.0);
        }
        return lowest;
    }
};

constexpr float kNear = 1e-4f;

TEST_F(CharacterController, FallsOntoTheGroundWithoutTunnelling) {
    // At 2 units per second the runner covers 5 in 2.5 s, enough for the 3.9 left after the first
    // move. At 500 a single move is 8.33 long, more than twice the drop, so testing the end
    // position alone would miss the ground.
    for (float speed : {2.0f, 20.0f, 80.0f, 500.0f}) {
        SCOPED_TRACE(speed);
        GameObject& runner = Runner({0, 4, 0});
        ControllerOf(runner).Move({0, -0.1f, 0});
        EXPECT_FALSE(ControllerOf(runner).isGrounded());
        // Checks the lowest height after each move, so a dip below the ground fails even if a
        // later move lifts the runner out.
        EXPECT_GT(Fall(runner, speed, 2.5f), -kNear);
        EXPECT_NEAR(runner.transform().position().y, 0.0f, kNear);
        EXPECT_TRUE(ControllerOf(runner).isGrounded());
        engine::Destroy(runner);
    }
}

TEST_F(CharacterController, StandsOnTopOfASolidBox) {
    struct Case {
        float bottom;
        float top;
        float speed;
    };
    // The thin boxes are the hard ones: at speed 40 a move is 0.67 long against a thickness of
    // 0.05, and at 80 it is 1.33 against 0.2.
    for (const Case c : {Case{0, 1, 10}, Case{0, 1, 80}, Case{2, 2.2f, 80}, Case{2, 2.05f, 40}}) {
        SCOPED_TRACE(std::to_string(c.top) + " at " + std::to_string(c.speed));
        auto& solid = Solid({-3, c.bottom, -3}, {3, c.top, 3});
        GameObject& runner = Runner({0, 6, 0});
        EXPECT_GT(Fall(runner, c.speed, 2.0f), c.top - kNear);
        EXPECT_NEAR(runner.transform().position().y, c.top, kNear);
        EXPECT_TRUE(ControllerOf(runner).isGrounded());
        engine::Destroy(runner);
        engine::Destroy(solid.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterController, IsBlockedSidewaysAndSlidesAlong) {
    Solid({1.5f, 0, -10}, {2.5f, 3, 10});
    GameObject& runner = Runner({0, 0, 0});
    CollisionFlags hit = CollisionFlags::None;
    for (int frame = 0; frame < 30; ++frame) {
        // The wall's face is at x = 1.5, so x stops after five moves, while z still gains 0.1 in
        // each of the 30 and ends at 3. The small push down is what adds Below to the flags.
        hit = ControllerOf(runner).Move({0.2f, -0.1f, 0.1f});
        Frames(1);
    }
    const glm::vec3 at = runner.transform().position();
    EXPECT_NEAR(at.x, 1.0f, kNear);  // the wall's face less the radius
    EXPECT_NEAR(at.z, 3.0f, kNear);
    EXPECT_NEAR(at.y, 0.0f, kNear);
    EXPECT_EQ(hit, CollisionFlags::Sides | CollisionFlags::Below);
}

TEST_F(CharacterController, ReportsWhatItRanInto) {
    struct Case {
        std::string name;
        glm::vec3 min;
        glm::vec3 max;
        glm::vec3 delta;
        CollisionFlags expected;
    };
    // The runner starts with its feet at 0.2 and its head at 2.2. The ceiling leaves 0.3 of a move
    // of 1, and the wall leaves 0.1 of 0.5. The step is 0.3 high, so the round bottom meets its
    // edge from above and the answer is Below, not Sides.
    const std::vector<Case> cases = {
        {"nothing", {5, 0, 5}, {6, 1, 6}, {0, 0.5f, 0.5f}, CollisionFlags::None},
        {"a ceiling", {-2, 2.5f, -2}, {2, 3, 2}, {0, 1, 0}, CollisionFlags::Above},
        {"a wall", {-2, 0.5f, 0.6f}, {2, 3, 1}, {0, 0.5f, 0.5f}, CollisionFlags::Sides},
        {"a step", {-2, 0, 0.5f}, {2, 0.3f, 2}, {0, -0.2f, 0.4f}, CollisionFlags::Below},
        {"the ground", {5, 0, 5}, {6, 1, 6}, {0, -1, 0}, CollisionFlags::Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& solid = Solid(c.min, c.max);
        GameObject& runner = Runner({0, 0.2f, 0});
        EXPECT_EQ(ControllerOf(runner).Move(c.delta), c.expected);
        engine::Destroy(runner);
        engine::Destroy(solid.gameObject());
        Frames(1);
    }
}

TEST_F(CharacterController, IsGroundedOnlyWithinASkinOfASupport) {
    struct Case {
        std::string name;
        glm::vec3 start;
        bool grounded;
    };
    Solid({-1, 0, 10}, {1, 1, 12});
    // On the edge, the lower sphere's centre is at (1.3, 1.4) and the box edge at (1, 1): the
    // distance is (0.3, 0.4), exactly the radius of 0.5. At x = 1.6 the gap of 0.6 is wider than
    // the radius, so nothing holds the runner.
    const std::vector<Case> cases = {
        {"on the ground", {0, 0, 0}, true},
        {"a hair above the ground", {0, 0.005f, 0}, true},
        {"on the box", {0, 1, 11}, true},
        {"on the box's edge", {1.3f, 0.9f, 11}, true},  // round bottom resting on the edge
        {"past the box's edge", {1.6f, 1, 11}, false},
        {"in the air", {0, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& runner = Runner(c.start);
        // The move has no downward part, so the support must be found by nearness and not by
        // running into it.
        ControllerOf(runner).Move({0, 0, 0.001f});
        EXPECT_EQ(ControllerOf(runner).isGrounded(), c.grounded);
        engine::Destroy(runner);
        Frames(1);
    }
}

TEST_F(CharacterController, TouchesTriggersWithItsRoundShape) {
    GameObject& runner = Runner({0, 0, 0});
    // The box reaches into the capsule's bounds at a lower corner, where the capsule is round.
    GameObject& corner = Place("corner", {0.9f, -0.4f, 0.9f});
    AddBox(corner, glm::vec3(1.0f), true);
    // Guards the setup: without overlapping bounds the silence below would prove nothing. The
    // box's nearest point to the lower sphere's centre (0, 0.5, 0) is (0.4, 0.1, 0.4), 0.69 away.
    // After the move that shrinks to 0.42, inside the radius of 0.5.
    ASSERT_TRUE(ControllerOf(runner).bounds().Intersects(ColliderOf(corner)->bounds()));
    Frames();
    EXPECT_TRUE(Heard(runner).heard.empty());
    ControllerOf(runner).Move({0.3f, 0, 0.3f});
    Frames();
    EXPECT_EQ(Heard(runner).heard.size(), 1u);
}

// Moves the controller forward in Update, the way the game's runner does.
class Jogger : public engine::Behaviour {
protected:
    void Update() override { GetComponent<engine::CharacterController>()->Move({0, -0.1f, 0.25f}); }
};

TEST_F(CharacterController, MovesMadeInUpdateReachTriggersAtTheNextStep) {
    GameObject& runner = Runner({0, 0, 0});
    runner.AddComponent<Jogger>();
    std::vector<const engine::Collider*> coins;
    for (float z : {5.0f, 10.0f, 20.0f}) coins.push_back(ColliderOf(Coin({0, 0.5f, z})));
    // At 0.25 per frame the runner reaches z = 25, past the last coin at 20. Comparing whole lists
    // also checks the order and that no coin is heard twice.
    Frames(100);
    EXPECT_EQ(Heard(runner).heard, coins);
}

TEST_F(CharacterController, MovingADisabledControllerDoesNothing) {
    GameObject& runner = Runner({0, 3, 0});
    ControllerOf(runner).SetEnabled(false);
    EXPECT_EQ(ControllerOf(runner).Move({0, -5, 0}), CollisionFlags::None);
    EXPECT_EQ(runner.transform().position(), glm::vec3(0, 3, 0));
}

}  // namespace
