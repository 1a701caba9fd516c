/*
 * Checks the box a collider reports for itself and the answers the physics world gives about it.
 * Two table tests place a box under a parent, change the transform or the collider, and compare
 * the result with a hand-computed centre and size. The second one first lets the world take the
 * box in and follow a plain move, so that a stale world box would show. The last test gives a
 * collider a position that is not a number and checks that its neighbours still work.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::GameObject;

class BoxCollider : public PhysicsTest {};

void ExpectNear(const glm::vec3& got, const glm::vec3& expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(got[axis], expected[axis], 1e-4f) << "axis " << axis;
}

TEST_F(BoxCollider, BoundsFollowTheTransform) {
    struct Case {
        std::string name;
        // Gets a box of size (1, 2, 4) centred on its object, moves things about.
        std::function<void(engine::BoxCollider& box, engine::Transform& parent)> arrange;
        glm::vec3 center;
        glm::vec3 size;
    };
    // The child sits at (1, 0, 0) under its parent, and the expected boxes follow from that.
    // Parent scale (2, 1, 0.5) gives centre x = 1 * 2 = 2 and size (1 * 2, 2 * 1, 4 * 0.5) = (2,
    // 2, 2). A quarter turn about y takes +x to -z, so the centre becomes (0, 0, -1) and the x and
    // z sizes swap. A centre offset of 1 under a y scale of 3 lands at 3, with height 2 * 3 = 6.
    // Negative sizes count by their magnitude.
    const std::vector<Case> cases = {
        {"as made", [](engine::BoxCollider&, engine::Transform&) {}, {1, 0, 0}, {1, 2, 4}},
        {"object moved", [](engine::BoxCollider& box, engine::Transform&) {
             box.transform().SetLocalPosition({0, 5, 0});
         }, {0, 5, 0}, {1, 2, 4}},
        {"parent moved", [](engine::BoxCollider&, engine::Transform& parent) {
             parent.SetPosition({10, 0, -3});
         }, {11, 0, -3}, {1, 2, 4}},
        {"parent scaled", [](engine::BoxCollider&, engine::Transform& parent) {
             parent.SetLocalScale({2, 1, 0.5f});
         }, {2, 0, 0}, {2, 2, 2}},
        {"parent turned a quarter about y", [](engine::BoxCollider&, engine::Transform& parent) {
             parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         }, {0, 0, -1}, {4, 2, 1}},
        {"center offset on a scaled object", [](engine::BoxCollider& box, engine::Transform&) {
             box.SetCenter({0, 1, 0});
             box.transform().SetLocalScale({1, 3, 1});
         }, {1, 3, 0}, {1, 6, 4}},
        {"negative size", [](engine::BoxCollider& box, engine::Transform&) { box.SetSize({-1, 2, -4}); },
         {1, 0, 0}, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = engine.CreateObject("parent");
        GameObject& child = engine.CreateObject("child", &parent.transform());
        child.transform().SetLocalPosition({1, 0, 0});
        auto& box = AddBox(child, {1, 2, 4}, true);
        c.arrange(box, parent.transform());
        ExpectNear(box.bounds().center(), c.center);
        ExpectNear(box.bounds().size(), c.size);
        ExpectNear(box.bounds().min(), c.center - c.size * 0.5f);
        ExpectNear(box.bounds().max(), c.center + c.size * 0.5f);
        // The child goes with its parent, and the frame lets the destruction happen before the
        // next case.
        engine::Destroy(parent);
        Frames(1);
    }
}

// The world box of a moved box is kept between moves that only translate; each change below
// comes after such a move and must reach the world's answers.
TEST_F(BoxCollider, ChangesAfterAMoveReachTheWorld) {
    struct Case {
        std::string name;
        std::function<void(engine::BoxCollider& box, engine::Transform& parent)> change;
        glm::vec3 center;
        glm::vec3 size;
    };
    const glm::quat quarterAboutY = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const std::vector<Case> cases = {
        {"nothing more", [](engine::BoxCollider&, engine::Transform&) {}, {10, 0, 0}, {1, 2, 4}},
        {"turned", [&](engine::BoxCollider& box, engine::Transform&) {
             box.transform().SetLocalRotation(quarterAboutY);
         }, {10, 0, 0}, {4, 2, 1}},
        {"rescaled", [](engine::BoxCollider& box, engine::Transform&) {
             box.transform().SetLocalScale({3, 1, 1});
         }, {10, 0, 0}, {3, 2, 4}},
        {"parent turned", [&](engine::BoxCollider&, engine::Transform& parent) {
             parent.SetLocalRotation(quarterAboutY);
         }, {0, 0, -10}, {4, 2, 1}},
        {"parent scaled", [](engine::BoxCollider&, engine::Transform& parent) {
             parent.SetLocalScale({1, 1, 2});
         }, {10, 0, 0}, {1, 2, 8}},
        {"resized", [](engine::BoxCollider& box, engine::Transform&) { box.SetSize({1, 2, 6}); },
         {10, 0, 0}, {1, 2, 6}},
        {"center moved", [](engine::BoxCollider& box, engine::Transform&) { box.SetCenter({0, 0, 3}); },
         {10, 0, 3}, {1, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform& scene = Scene();
        GameObject& box = Place("box", {0, 0, 0}, &scene);
        auto& collider = AddBox(box, {1, 2, 4}, true);
        // Two frames hold at least one physics step, so the world knows the box at the origin
        // before it moves. The second pair of frames lets it take in the pure translation.
        Frames(2);
        box.transform().SetLocalPosition({10, 0, 0});
        Frames(2);
        c.change(collider, scene);
        ExpectNear(collider.bounds().center(), c.center);
        ExpectNear(collider.bounds().size(), c.size);
        // The world's view, just inside and just outside each upper corner.
        std::vector<engine::Collider*> found;
        // For the unchanged case the corner is (10.5, 1, 2), so the probes sit at (10.45, 0.95,
        // 1.95) and (10.55, 1.05, 2.05). No frame runs after the change: the query itself has to
        // see it.
        const glm::vec3 corner = c.center + c.size * 0.5f;
        world.OverlapBox(engine::Bounds(corner - glm::vec3(0.05f), glm::vec3(0.02f)), found, true);
        EXPECT_EQ(found, std::vector<engine::Collider*>{&collider});
        // The list is reused, so the empty check also relies on the query dropping what the first
        // one found.
        world.OverlapBox(engine::Bounds(corner + glm::vec3(0.05f), glm::vec3(0.02f)), found, true);
        EXPECT_TRUE(found.empty());
        Clear(scene);
    }
}

TEST_F(BoxCollider, BoxWithoutAPlaceTakesNoPartAndHarmsNoOther) {
    GameObject& body = Body({0, 0, 0});
    GameObject& lost = Coin({0, 0, 0});
    // Moved before the first step, so the overlap at the origin is not heard.
    lost.transform().SetPosition(glm::vec3(std::numeric_limits<float>::quiet_NaN()));
    Coin({0, 0.5f, 0});
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 1u);
    EXPECT_TRUE(Heard(lost).heard.empty());
    // A real position is enough to bring the collider back. The body spans y from -1 to 1, so this
    // coin overlaps it.
    lost.transform().SetPosition({0, -0.5f, 0});
    Frames();
    EXPECT_EQ(Heard(lost).heard.size(), 1u);
}

}  // namespace
