#include "game/runner/GravityStep.h"

#include <gtest/gtest.h>

namespace {

constexpr float kGravity = 120.0f;
constexpr float kMaxFall = 80.0f;

// Half a second stepped in frames of `dt`: how far it rose and how fast it ends.
VerticalStep HalfASecond(float speed, float dt) {
    VerticalStep total{0.0f, speed};
    for (int frame = 0; frame < static_cast<int>(0.5f / dt + 0.5f); ++frame) {
        const VerticalStep step = StepUnderGravity(total.speed, kGravity, kMaxFall, dt);
        total.rise += step.rise;
        total.speed = step.speed;
    }
    return total;
}

TEST(GravityStepTest, HalfASecondEndsAtTheSameHeightInLongFramesAsInShortOnes) {
    const struct {
        const char* name;
        float speed;
        float rise;  // worked out by hand
        float endSpeed;
    } cases[] = {
        {"a jump", 37.0f, 37.0f * 0.5f - 15.0f, -23.0f},
        {"a drop from rest", 0.0f, -15.0f, -60.0f},
        // 1/12 s to reach the limit, then 5/12 s at it.
        {"a fall that reaches its limit", -70.0f, -70.0f / 12.0f - 60.0f / 144.0f - 80.0f * 5.0f / 12.0f, -80.0f},
        {"a fall past the limit", -100.0f, -40.0f, -80.0f},
    };
    for (const auto& c : cases) {
        for (float dt : {1.0f / 20.0f, 1.0f / 60.0f, 1.0f / 240.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at dt " + std::to_string(dt));
            const VerticalStep total = HalfASecond(c.speed, dt);
            EXPECT_NEAR(total.rise, c.rise, 1e-3f);
            EXPECT_NEAR(total.speed, c.endSpeed, 1e-3f);
        }
    }
}

}  // namespace
