/*
 * Plays short clips on a small object tree and checks the joints' poses after a fixed number of
 * frames. The fixture owns an engine, a model with an animation component and a child "Arm", which
 * the clips' tracks find by name. Tests start or stop a clip, advance the engine in steps of 0.01
 * seconds and compare the arm's x with the clip's straight path.
 */
#include "engine/render/Animation.h"

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using engine::AnimationClip;
using engine::AnimationTrack;

std::shared_ptr<AnimationClip> Slide(const char* name, bool loop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = 1.0f;
    clip->loop = loop;
    // The arm's x runs from 0 to 10 in one second, so at 0.25 seconds it is expected near 2.5.
    clip->tracks.push_back({"Arm", AnimationTrack::Property::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}}});
    return clip;
}

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        animation.AddClip(Slide("Run", true));
        animation.AddClip(Slide("Jump", false));
    }
    void RunSeconds(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so 1.1 seconds gives 110
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine.RunFrame(0.01);
    }
    float armX() const { return arm.localPosition().x; }

    // Members are initialised in this order, and each of the next three needs those above it.
    engine::Engine engine;
    engine::GameObject& model = engine.CreateObject("Model");
    engine::Transform& arm = engine.CreateObject("Arm", &model.transform()).transform();
    engine::Animation& animation = model.AddComponent<engine::Animation>();
};

TEST_F(AnimationTest, PlayDrivesTheNamedChildAndReplacesTheCurrentClip) {
    EXPECT_TRUE(animation.Play("Run"));
    RunSeconds(0.25);
    // A frame moves the arm by 0.1, so the tolerance allows for being one frame off.
    EXPECT_NEAR(armX(), 2.5f, 0.15f);
    EXPECT_TRUE(animation.IsPlaying("Run"));

    EXPECT_TRUE(animation.Play("Jump"));
    EXPECT_FALSE(animation.IsPlaying("Run"));
    EXPECT_FLOAT_EQ(armX(), 0.0f);  // a clip starts from its first key
}

TEST_F(AnimationTest, ALoopWrapsAndAOneShotStopsOnItsLastPose) {
    animation.Play("Run");
    // One full second wraps around, which leaves 0.25 and again an x near 2.5.
    RunSeconds(1.25);
    EXPECT_NEAR(armX(), 2.5f, 0.15f);
    EXPECT_TRUE(animation.IsPlaying("Run"));

    animation.Play("Jump");
    RunSeconds(1.1);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.lastStartedClip(), "Jump");
    EXPECT_FLOAT_EQ(armX(), 10.0f);
}

TEST_F(AnimationTest, AClipCutShortLeavesNoJointItAloneMovedOutOfItsRestPose) {
    engine::Transform& body = engine.CreateObject("Body", &model.transform()).transform();
    const glm::quat rest = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    body.SetLocalRotation(rest);
    auto tumble = std::make_shared<AnimationClip>();
    tumble->name = "Tumble";
    tumble->loop = false;
    // Half of the 360 degrees is reached at 0.5 seconds, which turns the body's up vector to point
    // down.
    tumble->tracks.push_back({"Body", AnimationTrack::Property::LocalEulerDegrees, {{0.0f, {0, 0, 0}}, {1.0f, {360, 0, 0}}}});
    tumble->tracks.push_back({"Arm", AnimationTrack::Property::LocalPosition, {{0.0f, {5, 0, 0}}, {1.0f, {5, 0, 0}}}});
    animation.AddClip(tumble);

    animation.Play("Tumble");
    RunSeconds(0.5);  // upside down
    ASSERT_LT(glm::dot(body.up(), glm::vec3(0, 1, 0)), -0.9f);
    animation.Play("Run");
    // A quaternion and its negative are the same rotation, hence the absolute value. No frame has
    // run since Play, so Play itself must restore the rest pose.
    EXPECT_NEAR(std::abs(glm::dot(body.localRotation(), rest)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(armX(), 0.0f);  // what the new clip drives starts from its own first key
    RunSeconds(0.25);
    EXPECT_NEAR(std::abs(glm::dot(body.localRotation(), rest)), 1.0f, 1e-5f);
}

TEST_F(AnimationTest, StopByNameOnlyStopsThatClip) {
    animation.Play("Run");
    animation.Stop("Jump");
    EXPECT_TRUE(animation.IsPlaying("Run"));
    animation.Stop("Run");
    EXPECT_FALSE(animation.isPlaying());
    // Stopping leaves the arm where it was, and later frames must not move it.
    const float frozen = armX();
    RunSeconds(0.2);
    EXPECT_EQ(armX(), frozen);
}

TEST_F(AnimationTest, AnUnknownClipIsRefusedWithAWarning) {
    engine::LogCapture log;
    animation.Play("Run");
    EXPECT_FALSE(animation.Play("Fly"));
    EXPECT_TRUE(animation.IsPlaying("Run"));
    EXPECT_TRUE(log.contains("Fly"));
}

TEST_F(AnimationTest, TheDefaultClipStartsOnItsOwn) {
    engine::GameObject& other = engine.CreateObject("Other");
    auto& idle = other.AddComponent<engine::Animation>();
    idle.AddClip(Slide("Idle", true));
    idle.defaultClip = "Idle";
    engine.RunFrame(0.01);
    EXPECT_TRUE(idle.IsPlaying("Idle"));
}

}  // namespace
