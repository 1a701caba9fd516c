#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/ObjectTree.h"

namespace {

class RunnerSight : public GameSceneFixture {
protected:
    RunnerSight() {
        Play();
        RunFrames(2);  // on the ground and running
    }

    struct Extent {
        float bottom = std::numeric_limits<float>::max();
        float top = std::numeric_limits<float>::lowest();
    };
    // The heights above the runner's feet of the middles of the parts of the body drawn.
    Extent BodyExtent() {
        Extent extent;
        const float feet = position().y;
        Visit(*runner().playerFBX, [&](engine::GameObject& part) {
            const float y = part.transform().position().y - feet;
            extent.bottom = std::min(extent.bottom, y);
            extent.top = std::max(extent.top, y);
        });
        return extent;
    }
    template <class Look>
    static void Visit(engine::GameObject& root, Look look) {
        if (root.GetComponent<engine::MeshRenderer>()) look(root);
        for (engine::Transform* child : root.transform().children()) Visit(child->gameObject(), look);
    }
    // Radians a joint is turned from its rest.
    static float Turned(const engine::Ref<engine::GameObject>& joint) {
        return 2.0f * std::acos(std::min(1.0f, std::abs(joint->transform().localRotation().w)));
    }
    bool ShadowShown() {
        const engine::Ref<engine::GameObject> shadow = FindNamed(runner().gameObject(), "GroundShadow");
        return shadow && shadow->activeInHierarchy() && shadow->GetComponent<engine::MeshRenderer>()->enabled();
    }
};

TEST_F(RunnerSight, ARollKeepsTheWholeBodyAboveTheGroundLowAndNotFlattened) {
    const Extent standing = BodyExtent();
    runner().DownSwiped();
    float tuckedTop = std::numeric_limits<float>::lowest();
    for (int frame = 1; frame <= 40; ++frame) {  // the roll lasts 0.7 s
        RunFrames(1);
        ASSERT_TRUE(runner().isRolling);
        const Extent now = BodyExtent();
        EXPECT_GE(now.bottom, 0.0f) << "a part sank into the ground at frame " << frame;
        EXPECT_GE(now.top - now.bottom, 0.4f * (standing.top - standing.bottom)) << "flattened at frame " << frame;
        if (frame >= 8 && frame <= 32) tuckedTop = std::max(tuckedTop, now.top);
    }
    // Under a gate's bar, 1.5 up, with the head's own size to spare.
    EXPECT_LT(tuckedTop, 1.3f);
}

// A run after a revive, or a jump out of a roll, stands the body back up at once instead of
// leaving it lying on its back or curled.
TEST_F(RunnerSight, AClipStartedAfterAFallOrAHalfRollStandsTheBodyUp) {
    engine::Animation& body = clips(runner().playerFBX);
    const engine::Ref<engine::GameObject> hips = runner().playerFBX->FindChild("Hips");
    const engine::Ref<engine::GameObject> torso = runner().playerFBX->FindChild("Hips/Torso");
    ASSERT_TRUE(hips && torso);
    for (const char* before : {"DeathOne", "Roll"}) {
        for (const char* next : {"Run", "Jump"}) {
            SCOPED_TRACE(std::string(before) + " then " + next);
            body.Play(before);
            RunSeconds(0.35);
            ASSERT_GT(Turned(hips) + Turned(torso), 0.3f);
            body.Play(next);
            RunFrames(1);
            EXPECT_NEAR(Turned(hips), 0.0f, 1e-3f);
            EXPECT_NEAR(Turned(torso), 0.0f, 1e-3f);
            EXPECT_NEAR(hips->transform().localPosition().y, 1.0f, 0.1f);
        }
    }
}

TEST_F(RunnerSight, TheShadowShowsOnTheGroundAndWhileRollingAndGoesInTheAir) {
    EXPECT_TRUE(ShadowShown());
    runner().DownSwiped();
    RunSeconds(0.3);
    EXPECT_TRUE(ShadowShown()) << "rolling";
    RunSeconds(0.6);
    runner().UpSwiped();
    RunSeconds(0.2);
    ASSERT_FALSE(runner().controller->isGrounded());
    EXPECT_FALSE(ShadowShown()) << "in the air";
    for (int frame = 0; frame < 120 && !runner().controller->isGrounded(); ++frame) RunFrames(1);
    RunFrames(1);
    EXPECT_TRUE(ShadowShown()) << "landed";
}

}  // namespace
