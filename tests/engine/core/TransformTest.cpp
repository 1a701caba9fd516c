/*
 * Checks how local position, rotation and scale combine through parents into a world placement,
 * and how setting a world value is turned back into local ones. Most tests hang objects under the
 * same kind of parent, moved, turned and doubled in size, so that leaving out one of the three
 * steps changes the result. The rest cover what parenting does to placement and activity, and
 * which trees and indexes are refused.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using engine::GameObject;

MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-4f;
}

// Same rotation (q and -q are the same turn).
MATCHER_P(SameTurn, expected, "") {
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this limit accepts a difference of about half a degree.
    return std::abs(glm::dot(arg, expected)) > 1.0f - 1e-5f;
}

// AboutY(90) turns +z into +x, which the expected numbers below rely on.
glm::quat AboutY(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

class Transform : public EngineTest {
protected:
    // At (10, 0, 0), turned a quarter to the right about y, twice the size.
    engine::Transform& MakeParent() {
        engine::Transform& t = world.CreateObject("parent").transform();
        t.SetPositionAndRotation({10, 0, 0}, AboutY(90));
        t.SetLocalScale(glm::vec3(2.0f));
        return t;
    }
};

TEST_F(Transform, WorldPlacementComposesThroughParents) {
    engine::Transform& parent = MakeParent();
    engine::Transform& child = world.CreateObject("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(AboutY(90));
    engine::Transform& grandchild = world.CreateObject("grandchild", &child).transform();
    grandchild.SetLocalPosition({0, 1, 1});

    // The child's (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and is added to the parent's
    // (10, 0, 0). The turns add up to 180, so the grandchild's (0, 1, 1) becomes an offset of (0,
    // 2, -2).
    EXPECT_THAT(child.position(), Near(glm::vec3(12, 0, 0)));
    EXPECT_THAT(child.rotation(), SameTurn(AboutY(180)));
    EXPECT_THAT(child.forward(), Near(glm::vec3(0, 0, -1)));
    EXPECT_THAT(child.lossyScale(), Near(glm::vec3(2)));
    EXPECT_THAT(grandchild.position(), Near(glm::vec3(12, 2, -2)));
    EXPECT_THAT(child.InverseTransformPoint(grandchild.position()), Near(glm::vec3(0, 1, 1)));

    // Moving an ancestor moves what was already read.
    parent.SetPosition({0, 5, 0});
    // The old position was read above, so a cached value would show up here. The child is now at
    // (2, 5, 0), and the same offset of (0, 2, -2) applies.
    EXPECT_THAT(grandchild.position(), Near(glm::vec3(2, 7, -2)));
    parent.SetLocalScale(glm::vec3(1.0f));
    EXPECT_THAT(grandchild.position(), Near(glm::vec3(1, 6, -1)));

    grandchild.SetPosition({0, 0, 0});
    EXPECT_THAT(grandchild.position(), Near(glm::vec3(0)));
    // Setting a world position means solving for the local one, so the child's inverse must agree
    // with what was stored.
    EXPECT_THAT(grandchild.localPosition(), Near(child.InverseTransformPoint(glm::vec3(0))));
    grandchild.SetRotation(AboutY(30));
    EXPECT_THAT(grandchild.rotation(), SameTurn(AboutY(30)));
}

// The matrix keeps its rotation and scale between moves; each kind of change must still reach it.
TEST_F(Transform, TurnsAndResizesAfterAMoveReachPointsCarriedByTheMatrix) {
    engine::Transform& t = world.CreateObject("carried").transform();
    const auto carried = [&t] { return t.TransformPoint({0, 0, 1}); };
    t.SetPosition({1, 0, 0});
    EXPECT_THAT(carried(), Near(glm::vec3(1, 0, 1)));
    t.SetLocalRotation(AboutY(90));
    EXPECT_THAT(carried(), Near(glm::vec3(2, 0, 0)));
    t.SetPosition({0, 0, 0});
    // The move must keep the turn: without it the point would come out at (0, 0, 1).
    EXPECT_THAT(carried(), Near(glm::vec3(1, 0, 0)));
    t.SetLocalScale(glm::vec3(3.0f));
    EXPECT_THAT(carried(), Near(glm::vec3(3, 0, 0)));
    // Taking a turned, scaled parent with the world placement kept rewrites rotation and scale.
    t.SetParent(&MakeParent());
    EXPECT_THAT(carried(), Near(glm::vec3(3, 0, 0)));
    t.SetParent(nullptr);
    EXPECT_THAT(carried(), Near(glm::vec3(3, 0, 0)));
}

TEST_F(Transform, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    for (const bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world stays" : "local stays");
        engine::Transform& parent = MakeParent();
        engine::Transform& moved = world.CreateObject("moved").transform();
        moved.SetPositionAndRotation({1, 2, 3}, AboutY(45));
        moved.SetLocalScale(glm::vec3(4.0f));

        moved.SetParent(&parent, worldPositionStays);
        ASSERT_TRUE(moved.parent() == &parent);
        ASSERT_EQ(parent.childCount(), 1);
        if (worldPositionStays) {
            EXPECT_THAT(moved.position(), Near(glm::vec3(1, 2, 3)));
            EXPECT_THAT(moved.rotation(), SameTurn(AboutY(45)));
            // To stay at 4 under a parent of size 2, the local scale has to become 2.
            EXPECT_THAT(moved.lossyScale(), Near(glm::vec3(4)));
        } else {
            EXPECT_THAT(moved.localPosition(), Near(glm::vec3(1, 2, 3)));
            // (1, 2, 3) doubles to (2, 4, 6), turns to (6, 4, -2) and lands at (16, 4, -2). Turns
            // add, 90 + 45, and sizes multiply, 2 * 4.
            EXPECT_THAT(moved.position(), Near(parent.TransformPoint({1, 2, 3})));
            EXPECT_THAT(moved.rotation(), SameTurn(AboutY(135)));
            EXPECT_THAT(moved.lossyScale(), Near(glm::vec3(8)));
        }

        // Back to the top keeps where it is in the world.
        const glm::vec3 before = moved.position();
        moved.SetParent(nullptr);
        EXPECT_THAT(moved.position(), Near(before));
        EXPECT_EQ(parent.childCount(), 0);
        world.Destroy(parent.gameObject());
        world.Destroy(moved.gameObject());
        Frames(1);
    }
}

TEST_F(Transform, InstantiatePlacesTheNewTreeInTheWorld) {
    engine::Transform& parent = MakeParent();
    std::vector<glm::vec3> seenInAwake;
    const engine::Template tower{"tower", [&](GameObject& root) {
                                     GameObject& top = root.engine().CreateObject("top", &root.transform());
                                     top.transform().SetLocalPosition({0, 1, 0});
                                     // The builder runs before anything in the tree wakes, so the
                                     // handler is in place in time to see where Awake finds the
                                     // object.
                                     top.AddComponent<coretest::Recorder>(events).On("Awake", [&](coretest::Recorder& r) {
                                         seenInAwake.push_back(r.transform().position());
                                     });
                                 }};
    GameObject& kept = world.Instantiate(tower, {5, 0, 0}, AboutY(90), &parent);
    ASSERT_EQ(seenInAwake.size(), 1u);
    EXPECT_THAT(seenInAwake[0], Near(glm::vec3(5, 1, 0)));  // already in place when it wakes
    EXPECT_THAT(kept.transform().position(), Near(glm::vec3(5, 0, 0)));
    EXPECT_THAT(kept.transform().rotation(), SameTurn(AboutY(90)));
    EXPECT_TRUE(kept.transform().parent() == &parent);
    // top is 1 above its root, not 2, although the parent is twice the size: a tree placed in
    // world space keeps its own world scale.
    EXPECT_THAT(kept.transform().Find("top")->position(), Near(glm::vec3(5, 1, 0)));

    GameObject& local = world.Instantiate(tower, {0, 0, 1}, glm::quat(1, 0, 0, 0), &parent, false);
    EXPECT_THAT(local.transform().localPosition(), Near(glm::vec3(0, 0, 1)));
    // With false the placement is read in the parent's space: (0, 0, 1) doubles, turns to (2, 0,
    // 0) and lands at x = 12.
    EXPECT_THAT(local.transform().position(), Near(glm::vec3(12, 0, 0)));

    // Every call builds its own tree.
    EXPECT_NE(&kept.transform().GetChild(0), &local.transform().GetChild(0));
    EXPECT_EQ(parent.childCount(), 2);
}

TEST_F(Transform, RejectsCyclesAndBadChildIndexes) {
    engine::Transform& root = world.CreateObject("root").transform();
    engine::Transform& child = world.CreateObject("child", &root).transform();
    engine::Transform& grandchild = world.CreateObject("grandchild", &child).transform();
    // Either call would make root its own ancestor. Throwing must leave the tree as it was, which
    // the checks after it confirm.
    EXPECT_THROW(root.SetParent(&grandchild), std::invalid_argument);
    EXPECT_THROW(root.SetParent(&root), std::invalid_argument);
    EXPECT_TRUE(root.parent() == nullptr);
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(grandchild));
    EXPECT_EQ(&root.GetChild(0), &child);
    EXPECT_THROW(root.GetChild(1), std::out_of_range);
    // A negative index must be refused too, not only one past the last child.
    EXPECT_THROW(root.GetChild(-1), std::out_of_range);
}

TEST_F(Transform, ParentingUnderAnInactiveParentDeactivates) {
    GameObject& sleeping = world.CreateObject("sleeping");
    sleeping.SetActive(false);
    coretest::Recorder& r = Make("r");
    Frames(1);
    Take();
    r.transform().SetParent(&sleeping.transform());
    EXPECT_FALSE(r.gameObject().activeInHierarchy());
    EXPECT_TRUE(r.gameObject().activeSelf());
    // r must get no Update in this frame, although its own switch is still on. The single Update
    // expected below comes from the frame after it is detached.
    Frames(1);
    r.transform().SetParent(nullptr);
    Frames(1);
    EXPECT_EQ(Take({"OnDisable", "OnEnable", "Update"}), (Events{"r.OnDisable", "r.OnEnable", "r.Update"}));
}

}  // namespace
