/*
 * Runs the menu scene and follows its two balloons through simulated time. Each balloon is a
 * parent object that carries the sideways drift, with a child named Body that carries the bobbing,
 * so the tests read world position from the one and local position from the other. Starting a run
 * must then remove them.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "game/track/PlatformManager.h"
#include "tests/game/support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

class BalloonsTest : public GameSceneFixture {
protected:
    Ref<GameObject> Balloon(int index) const {
        const Ref<GameObject> scenery = engine.Find("MenuBackdrop");
        return scenery ? scenery->FindChild("Balloon" + std::to_string(index)) : nullptr;
    }
};

TEST_F(BalloonsTest, TheMenusBalloonsDriftAcrossAndRiseAndSinkWithinTheirHeight) {
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE("balloon " + std::to_string(index));
        const Ref<GameObject> balloon = Balloon(index);
        ASSERT_TRUE(balloon);
        const Ref<GameObject> body = balloon->FindChild("Body");
        ASSERT_TRUE(body);
        const glm::vec3 start = balloon->transform().position();
        // Both extremes start at the rest height 0, so the range measured below includes it even
        // if no sample lands there.
        float lowest = 0.0f;
        float highest = 0.0f;
        for (int second = 0; second < 20; ++second) {
            RunSeconds(1.0);
            lowest = std::min(lowest, body->transform().localPosition().y);
            highest = std::max(highest, body->transform().localPosition().y);
        }
        const glm::vec3 moved = balloon->transform().position() - start;
        EXPECT_GT(moved.x, 5.0f) << "it drifts across";
        EXPECT_FLOAT_EQ(moved.y, 0.0f);
        EXPECT_FLOAT_EQ(moved.z, 0.0f);
        EXPECT_GT(highest - lowest, 1.0f) << "it rises and sinks";
        EXPECT_LE(std::max(highest, -lowest), 1.25f) << "no further than its float height";
        EXPECT_NEAR(body->transform().localPosition().x, 0.0f, 1e-4f) << "straight up and down";
    }
}

TEST_F(BalloonsTest, TheyGoWithTheMenusSceneryWhenARunStarts) {
    ASSERT_TRUE(Balloon(0));
    // Held from before the run starts, so the last check is about this very object and not about a
    // failed lookup by name.
    const Ref<GameObject> balloon = Balloon(0);
    PlatformManager::instance->gameStartFunction();
    RunFrames(2);
    EXPECT_FALSE(balloon);
}

}  // namespace
