/*
 * Checks the ramp collider's wedge in three roles: as geometry that follows its transform, as
 * ground and walls for a character controller, and as a partner for triggers. Most tests walk a
 * table of cases, each building its own scene, acting on it and clearing it before the next.
 * Controller tests drive the runner through Stride, one Move per frame, and compare its position
 * with heights and stops worked out from kSize and kRadius. Trigger tests run frames instead and
 * read what each object has heard.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RampCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::CollisionFlags;
using engine::GameObject;
using engine::Transform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGravity = 120.0f;
// Has to match the capsule that Runner makes, because stops and standing heights are derived from
// it: the tall end at z 11.25 stops the runner's axis at 11.75.
constexpr float kRadius = 0.5f;  // of the fixture's runner
constexpr float kNear = 1e-3f;
// A slanted train: a car's width, 4.5 high over 22.5 long.
constexpr glm::vec3 kSize{2.5f, 4.5f, 22.5f};

// Moves a controller the way the game's runner does, once per frame: standing, it takes the
// running velocity afresh; in the air it keeps what it had; gravity pulls every frame. It
// starts out already running.
class Stride {
public:
    Stride(engine::CharacterController& controller, const glm::vec3& running)
        : controller_(controller), running_(running), velocity_(running) {}

    // isGrounded tells how the last Move ended, so it is read before this frame's Move. Taking the
    // running velocity afresh also clears the fall speed: on the ground y is -2 each frame, a push
    // of about 0.033 that keeps the runner pressed down, while in the air it grows by 2 a frame.
    CollisionFlags Frame() {
        if (controller_.isGrounded()) velocity_ = running_;
        velocity_.y -= kGravity * kFrame;
        return controller_.Move(velocity_ * kFrame);
    }

private:
    engine::CharacterController& controller_;
    glm::vec3 running_;
    glm::vec3 velocity_;
};

// True if at least one of the wanted flags is set, so passing two joined flags asks for either.
bool Has(CollisionFlags flags, CollisionFlags wanted) { return (flags & wanted) != CollisionFlags::None; }

class RampCollider : public PhysicsTest {
protected:
    // Made the way the slanted-train templates make theirs: standing on its object's position.
    engine::RampCollider& Ramp(const glm::vec3& position, Transform& parent, const glm::vec3& size = kSize) {
        auto& ramp = Place("ramp", position, &parent).AddComponent<engine::RampCollider>();
        // The centre is raised by half the height, which puts the wedge's base at the object's own
        // y.
        ramp.SetCenter({0, size.y / 2, 0});
        ramp.SetSize(size);
        return ramp;
    }
    // Between two opposite corners.
    engine::BoxCollider& Solid(const glm::vec3& corner, const glm::vec3& opposite, Transform& parent) {
        // Callers may pass the corners in any order, as the turned trains do; sorting them keeps
        // the size from going negative.
        const glm::vec3 min = glm::min(corner, opposite);
        const glm::vec3 max = glm::max(corner, opposite);
        return AddBox(Place("roof", (min + max) * 0.5f, &parent), max - min, false);
    }
    // A runner settled on what is under it.
    GameObject& Standing(const glm::vec3& position, Transform& parent) {
        GameObject& runner = Runner(position, &parent);
        // The tiny move down lets the controller meet its ground before the first frame of
        // running.
        ControllerOf(runner).Move({0, -0.01f, 0});
        return runner;
    }
    static engine::CharacterController& ControllerOf(GameObject& runner) {
        return *runner.GetComponent<engine::CharacterController>();
    }
};

// Where the fixture's runner stands on a slope rising by `slope` per unit: its round bottom
// touches the slope off its axis, so it stands higher than the slope under its axis.
float StandingHeight(float slopeHeight, float slope) {
    // The bottom sphere's centre lies kRadius from the slope, measured square to it, which is
    // kRadius * sqrt(1 + slope^2) measured straight up; the feet are kRadius below that centre.
    // For the slope of 0.2 used here this adds about 0.0099, ten times kNear, so leaving it out
    // would fail the checks.
    return slopeHeight + kRadius * std::sqrt(1.0f + slope * slope) - kRadius;
}

TEST_F(RampCollider, BoundsFollowTheTransform) {
    struct Case {
        std::string name;
        glm::vec3 scale;
        float yaw;
        glm::vec3 min;
        glm::vec3 max;
        engine::Wedge::Rise rise;
    };
    // The object stands at (10, 1, 20); the ramp is 2 x 3 x 8.
    const std::vector<Case> cases = {
        {"as made", {1, 1, 1}, 0, {9, 1, 16}, {11, 4, 24}, engine::Wedge::Rise::PlusZ},
        {"scaled", {2, 0.5f, 3}, 0, {8, 1, 8}, {12, 2.5f, 32}, engine::Wedge::Rise::PlusZ},
        {"z scale turned round", {1, 1, -1}, 0, {9, 1, 16}, {11, 4, 24}, engine::Wedge::Rise::MinusZ},
        {"turned a quarter", {1, 1, 1}, 90, {6, 1, 19}, {14, 4, 21}, engine::Wedge::Rise::PlusX},
        {"turned half round", {1, 1, 1}, 180, {9, 1, 16}, {11, 4, 24}, engine::Wedge::Rise::MinusZ},
        {"turned three quarters", {1, 1, 1}, 270, {6, 1, 19}, {14, 4, 21}, engine::Wedge::Rise::MinusX},
        {"turned near a quarter", {1, 1, 1}, 80, {5.887f, 1, 18.320f}, {14.113f, 4, 21.680f}, engine::Wedge::Rise::PlusX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        engine::RampCollider& ramp = Ramp({10, 1, 20}, scene, {2, 3, 8});
        ramp.transform().SetLocalScale(c.scale);
        ramp.transform().SetLocalRotation(glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0)));
        // Read straight after the transform changes, with no frame between. Bounds enclose the
        // turned shape while the rise snaps to the nearest axis: at 80 degrees the half width in x
        // is 1 * cos 80 + 4 * sin 80, about 4.113, giving 5.887 to 14.113, and the rise is PlusX.
        const engine::Wedge wedge = ramp.wedge();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(wedge.bounds().min()[axis], c.min[axis], kNear) << "axis " << axis;
            EXPECT_NEAR(wedge.bounds().max()[axis], c.max[axis], kNear) << "axis " << axis;
        }
        EXPECT_EQ(wedge.rise(), c.rise);
        EXPECT_EQ(ramp.bounds(), wedge.bounds());
        Clear(scene);
    }
}

// The runner meets the ramp's low end on the ground and runs on along the train behind it.
TEST_F(RampCollider, CarriesARunnerUpOntoTheRoofs) {
    struct Case {
        std::string name;
        float speed;
        glm::vec3 scale;
        float yaw;
    };
    const std::vector<Case> cases = {
        {"at 50", 50, {1, 1, 1}, 0},
        {"at 100", 100, {1, 1, 1}, 0},
        {"scaled steeper, at 100", 100, {1.5f, 1.2f, 0.8f}, 0},
        {"scaled flatter and longer, at 50", 50, {1, 0.5f, 2}, 0},
        {"turned a quarter, at 100", 100, {1, 1, 1}, 90},
        {"turned half round, at 50", 50, {1, 1, 1}, 180},
        {"turned three quarters, at 75", 75, {1, 1, 1}, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        const glm::quat turn = glm::angleAxis(glm::radians(c.yaw), glm::vec3(0, 1, 0));
        // Rounding removes the tiny leftovers of the rotation, giving exact axes for the dot
        // products and the roof's corners. It works only because the yaws here are whole quarter
        // turns.
        const glm::vec3 forward = glm::round(turn * glm::vec3(0, 0, 1));
        const glm::vec3 side = glm::round(turn * glm::vec3(1, 0, 0));
        const glm::vec3 origin(4, 0, 30);
        engine::RampCollider& ramp = Ramp(origin, scene);
        ramp.transform().SetLocalScale(c.scale);
        ramp.transform().SetLocalRotation(turn);
        const float length = kSize.z * c.scale.z;
        const float height = kSize.y * c.scale.y;
        const float width = kSize.x * c.scale.x;
        const glm::vec3 wall = origin + forward * (length / 2);
        // The roof starts where the ramp ends and is just as high and wide, so there is no step
        // between them. Scaled by 1.2 and 0.8, for example, the ramp is 5.4 high over 18 long and
        // the roof's top is at 5.4.
        Solid(wall - side * (width / 2), wall + forward * 30.0f + side * (width / 2) + glm::vec3(0, height, 0), scene);

        GameObject& runner = Standing(origin - forward * (length / 2 + 5), scene);
        Stride stride(ControllerOf(runner), forward * c.speed);
        const auto along = [&] { return glm::dot(runner.transform().position() - origin, forward); };
        const float step = c.speed * kFrame;
        const float slope = height / length;
        std::vector<int> airborne, heldBack, sank, poppedUp;
        CollisionFlags seen = CollisionFlags::None;
        glm::vec3 before = runner.transform().position();
        // The run goes from 5 before the ramp to 15 along the 30 long roof. The limit of 600
        // frames only ends the loop for a runner that gets stuck, which the later check on along()
        // reports.
        for (int frame = 0; along() < length / 2 + 15 && frame < 600; ++frame) {
            seen |= stride.Frame();
            const glm::vec3 at = runner.transform().position();
            if (!ControllerOf(runner).isGrounded()) airborne.push_back(frame);
            // Climbing must not cost forward speed: at 100 a frame covers 1.667, and anything
            // under 1.65 counts as held back.
            if (glm::dot(at - before, forward) < step * 0.99f) heldBack.push_back(frame);
            if (at.y < before.y - kNear) sank.push_back(frame);
            // The most a frame may climb is the slope times the forward step, 0.2 * 0.833 or about
            // 0.167 for the unscaled ramp at 50.
            if (at.y > before.y + slope * step + kNear) poppedUp.push_back(frame);
            before = at;
        }
        EXPECT_EQ(airborne, std::vector<int>{});
        EXPECT_EQ(heldBack, std::vector<int>{});
        EXPECT_EQ(sank, std::vector<int>{});
        EXPECT_EQ(poppedUp, std::vector<int>{});
        // The flags of all frames were joined, so a brush against a wall in a single frame shows
        // up here.
        EXPECT_FALSE(Has(seen, CollisionFlags::Sides | CollisionFlags::Above));
        EXPECT_GE(along(), length / 2 + 15);
        EXPECT_NEAR(runner.transform().position().y, height, kNear);
        EXPECT_NEAR(glm::dot(runner.transform().position() - origin, side), 0.0f, kNear);
        EXPECT_TRUE(ControllerOf(runner).isGrounded());
        Clear(scene);
    }
}

// The ramp stands at the origin: x from -1.25 to 1.25, z from -11.25 to 11.25.
TEST_F(RampCollider, TallEndAndSidesAreWalls) {
    struct Case {
        std::string name;
        glm::vec3 start;
        glm::vec3 running;
        glm::vec3 stop;
    };
    // Each stop is a face plus the radius: 11.25 + 0.5 at the tall end, 1.25 + 0.5 at the sides.
    // The runner from the air meets the wall while still falling and then has to come down along
    // it to y 0.
    const std::vector<Case> cases = {
        {"the tall end, from the front", {0, 0, 20}, {0, 0, -50}, {0, 0, 11.75f}},
        {"the tall end, fast and off the lane's middle", {0.8f, 0, 20}, {0, 0, -100}, {0.8f, 0, 11.75f}},
        {"the tall end, from the air", {0, 2, 14}, {0, 0, -50}, {0, 0, 11.75f}},
        {"the left side where it is tall", {-6, 0, 5}, {50, 0, 0}, {-1.75f, 0, 5}},
        {"the right side where it is low", {6, 0, -8}, {-50, 0, 0}, {1.75f, 0, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        Ramp({0, 0, 0}, scene);
        GameObject& runner = Runner(c.start, &scene);
        Stride stride(ControllerOf(runner), c.running);
        CollisionFlags last = CollisionFlags::None;
        // Only the last frame's flags are kept: the runner still pushes on, so the wall must still
        // be reported after it has stopped.
        for (int frame = 0; frame < 40; ++frame) last = stride.Frame();
        EXPECT_TRUE(Has(last, CollisionFlags::Sides));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(runner.transform().position()[axis], c.stop[axis], kNear) << "axis " << axis;
        }
        EXPECT_TRUE(ControllerOf(runner).isGrounded());
        Clear(scene);
    }
}

// The ramp stands at the origin, 4.5 high over z from -11.25 to 11.25. A runner running
// down it at speed leaves the slope and lands further down, or on the ground past its end.
TEST_F(RampCollider, LandsARunnerOnTheSlope) {
    struct Case {
        std::string name;
        glm::vec3 start;
        glm::vec3 running;
    };
    // The drop from 60 falls about 2 units in its last frame, far more than the ramp's 0.45 height
    // at z -9, so it would show a fall passing through. At 100 the runner clears the low end after
    // 14 frames, still about 1 up, and lands on the ground.
    const std::vector<Case> cases = {
        {"dropped onto the middle", {0, 6, 0}, {0, 0, 0}},
        {"dropped from high onto the low end", {0, 60, -9}, {0, 0, 0}},
        {"dropped near the tall end, off the lane's middle", {0.9f, 10, 10}, {0, 0, 0}},
        {"jumping along it", {0, 3, -11}, {0, 0, 50}},
        {"running down it", {0, 4.5f, 11}, {0, 0, -50}},
        {"running down it fast", {0, 4.5f, 11}, {0, 0, -100}},
    };
    const float slope = kSize.y / kSize.z;
    // Past the low end the formula goes below zero, so the ground at 0 takes over.
    const auto standingAt = [slope](const glm::vec3& at) {
        return std::max(0.0f, StandingHeight((at.z + kSize.z / 2) * slope, slope));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        Ramp({0, 0, 0}, scene);
        GameObject& runner = Runner(c.start, &scene);
        Stride stride(ControllerOf(runner), c.running);
        std::vector<int> sank;
        int frame = 0;
        for (; frame < 180 && !ControllerOf(runner).isGrounded(); ++frame) {
            stride.Frame();
            const glm::vec3 at = runner.transform().position();
            if (at.y < standingAt(at) - kNear) sank.push_back(frame);
        }
        const glm::vec3 landed = runner.transform().position();
        EXPECT_LT(frame, 180) << "never landed";
        EXPECT_EQ(sank, std::vector<int>{});
        // Close to the edge the round bottom may touch the edge or the ground and not the slope,
        // and standingAt no longer holds. A new case must land at least 1 unit away from z -11.25.
        EXPECT_FALSE(std::abs(landed.z + kSize.z / 2) < 2 * kRadius) << "landed on the low end's edge, which "
                                                                        "this case cannot tell";
        EXPECT_NEAR(landed.y, standingAt(landed), kNear);
        if (c.running == glm::vec3(0.0f)) {
            EXPECT_NEAR(landed.x, c.start.x, kNear) << "slid across";
            EXPECT_NEAR(landed.z, c.start.z, kNear) << "slid down";
            std::vector<int> lifted;
            for (int rest = 0; rest < 30; ++rest) {
                // Gravity goes on pulling in each of these frames, so this shows that the slope
                // does not turn the push down into sliding.
                stride.Frame();
                if (!ControllerOf(runner).isGrounded()) lifted.push_back(rest);
            }
            EXPECT_EQ(lifted, std::vector<int>{});
            EXPECT_NEAR(glm::distance(runner.transform().position(), landed), 0.0f, kNear) << "did not rest";
        }
        Clear(scene);
    }
}

TEST_F(RampCollider, StaysSolidWhenToldToBeATrigger) {
    Transform& scene = Scene();
    engine::Collider& ramp = Ramp({0, 0, 0}, scene);
    ramp.SetTrigger(true);
    EXPECT_TRUE(logCapture.contains("a ramp is never a trigger"));
    GameObject& runner = Runner({0, 8, 0}, &scene);
    Stride stride(ControllerOf(runner), glm::vec3(0.0f));
    for (int frame = 0; frame < 60; ++frame) stride.Frame();
    // The fall from 8 takes about 19 of the 60 frames, and the rest are spent standing at about
    // 2.26. A ramp that had become a trigger would have let the runner through.
    EXPECT_NEAR(runner.transform().position().y, StandingHeight(kSize.y / 2, kSize.y / kSize.z), kNear);
}

// The ramp stands at the origin, 4.5 high over z from -11.25 to 11.25, and a 1 x 1 x 1
// piece comes near the slope; above the slope's middle the top is 2.25 high.
TEST_F(RampCollider, MeetsTriggersWithItsSlantedShape) {
    struct Case {
        std::string name;
        glm::vec3 at;
        bool trigger;
        bool body;
        bool touches;
    };
    // The slope is highest under a piece's far edge: at z 0.5 it is 2.35, so a bottom at 2 goes in
    // and one at 2.5 passes over, although both lie within the ramp's bounds. Beside it, the piece
    // starts at x 1.3 against the side at 1.25. The last two overlap like the first but stay
    // silent, one for want of a body and one for want of a trigger.
    const std::vector<Case> cases = {
        {"a trigger on a body, into the slope", {0, 2.5f, 0}, true, true, true},
        {"a trigger on a body, over the slope", {0, 3, 0}, true, true, false},
        {"a trigger on a body, over the low end", {0, 1.2f, -9}, true, true, false},
        {"a trigger on a body, against the tall end", {0, 1, 11.6f}, true, true, true},
        {"a trigger on a body, beside it", {1.8f, 0.5f, 0}, true, true, false},
        {"a still trigger, into the slope", {0, 2.5f, 0}, true, false, false},
        {"a solid body, into the slope", {0, 2.5f, 0}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        const engine::RampCollider& ramp = Ramp({0, 0, 0}, scene);
        // Starting 30 units back keeps the piece clear of the ramp during the first Frames, so a
        // touch can only begin with the move to its place.
        GameObject& piece = Place("piece", c.at + glm::vec3(0, 0, -30), &scene);
        if (c.body) piece.AddComponent<engine::Rigidbody>();
        const engine::BoxCollider& box = AddBox(piece, glm::vec3(1.0f), c.trigger);
        Frames();
        piece.transform().SetPosition(c.at);
        Frames();
        if (c.touches) {
            // Both sides must hear the other's collider, and exactly once, as a repeat would make
            // the list longer.
            EXPECT_EQ(Heard(piece).heard, std::vector<const engine::Collider*>{&ramp});
            EXPECT_EQ(Heard(ramp.gameObject()).heard, std::vector<const engine::Collider*>{&box});
        } else {
            EXPECT_TRUE(Heard(piece).heard.empty());
            EXPECT_TRUE(Heard(ramp.gameObject()).heard.empty());
        }
        Clear(scene);
    }
}

}  // namespace
