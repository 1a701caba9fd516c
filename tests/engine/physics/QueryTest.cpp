/*
 * Checks which colliders world.OverlapBox reports, first in small scenes with known answers and
 * then against a plain loop over hundreds of random boxes. The tests ask through Query, which
 * returns a set for comparing and leaves the raw list in found. Between queries they move, resize,
 * disable or destroy things, often without running a frame, because answers must follow the live
 * state. One test looks the other way and checks that querying does not disturb trigger contacts.
 */
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/RampCollider.h"
#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::Bounds;
using engine::Collider;
using engine::GameObject;

class PhysicsQuery : public PhysicsTest {
protected:
    // The set drops order and repeats, so any order of results compares equal. The same vector
    // goes into each call, so an empty answer after a full one needs OverlapBox to replace its
    // contents.
    std::set<const Collider*> Query(const Bounds& area, bool includeTriggers) {
        world.OverlapBox(area, found, includeTriggers);
        return {found.begin(), found.end()};
    }
    static Bounds Box(const glm::vec3& min, const glm::vec3& max) { return Bounds::FromMinMax(min, max); }

    std::vector<Collider*> found;
};

// A trigger, a solid box, a ramp and a controller, each probed where its bounds reach but its
// shape does not, where only a face is shared, and where the shape really is.
TEST_F(PhysicsQuery, FindsEachColliderByItsOwnShape) {
    const Collider* trigger = &AddBox(Place("trigger", {10, 0.5f, 0}), glm::vec3(1.0f), true);
    const Collider* solid = &AddBox(Place("solid", {20, 0.5f, 0}), glm::vec3(1.0f), false);
    auto& ramp = Place("ramp", {30, 0, 0}).AddComponent<engine::RampCollider>();
    ramp.SetCenter({0, 1, 0});
    ramp.SetSize({2, 2, 4});  // rises from y 0 at z -2 to y 2 at z 2
    const Collider* runner = ColliderOf(Runner({40, 0, 0}));

    struct Case {
        const char* what;
        Bounds area;
        bool includeTriggers;
        std::set<const Collider*> expected;
    };
    // The solid spans x 19.5 to 20.5, so a probe from 20.5 shares its face and one from 20.4 goes
    // 0.1 deep. The ramp rises 0.5 per unit: at z -1.5 it is 0.25 high, below the probe's bottom
    // at 1.5, and at z 1.5 it is 1.75 high, above it. The probe by the capsule starts 0.4 off the
    // axis in x and z, about 0.57 away, outside the radius of 0.5.
    const Case cases[] = {
        {"inside the trigger", Box({9.9f, 0.4f, -0.1f}, {10.1f, 0.6f, 0.1f}), true, {trigger}},
        {"inside the trigger, triggers left out", Box({9.9f, 0.4f, -0.1f}, {10.1f, 0.6f, 0.1f}), false, {}},
        {"the solid shares a face only", Box({20.5f, 0, 0}, {21, 1, 1}), true, {}},
        {"into the solid", Box({20.4f, 0, 0}, {21, 1, 1}), false, {solid}},
        {"over the ramp's low end", Box({29.5f, 1.5f, -1.9f}, {30.5f, 1.9f, -1.5f}), true, {}},
        {"in the ramp's high end", Box({29.5f, 1.5f, 1.5f}, {30.5f, 1.9f, 1.9f}), false, {&ramp}},
        {"beyond the capsule's rounded top", Box({40.4f, 1.9f, 0.4f}, {40.5f, 2.0f, 0.5f}), true, {}},
        {"at the capsule's side", Box({40.3f, 0.9f, -0.1f}, {40.6f, 1.1f, 0.1f}), false, {runner}},
        {"across them all", Box({0, 0, -5}, {50, 5, 5}), true, {trigger, solid, &ramp, runner}},
        {"across them all, triggers left out", Box({0, 0, -5}, {50, 5, 5}), false, {solid, &ramp, runner}},
    };
    for (const Case& c : cases) EXPECT_EQ(Query(c.area, c.includeTriggers), c.expected) << c.what;
}

// Moves are seen before any physics step; disabled, deactivated and destroyed colliders are not.
TEST_F(PhysicsQuery, SeesTheCollidersAsTheyAreNow) {
    const Bounds area = Box({-1, 0, -1}, {1, 2, 1});
    GameObject& still = Coin({0, 0.5f, 0});
    GameObject& body = Body({0, 1, 0});
    ASSERT_EQ(Query(area, true), (std::set<const Collider*>{ColliderOf(still), ColliderOf(body)}));

    still.transform().SetPosition({0, 0.5f, 30});
    body.transform().SetPosition({0, 1, 30});
    // No frame has run since the moves, so positions remembered from an earlier step would still
    // find both here.
    EXPECT_EQ(Query(area, true), std::set<const Collider*>{});
    EXPECT_EQ(Query(Box({-1, 0, 29}, {1, 2, 31}), true),
              (std::set<const Collider*>{ColliderOf(still), ColliderOf(body)}));

    still.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    body.SetActive(false);
    EXPECT_EQ(Query(Box({-1, 0, 29}, {1, 2, 31}), true), std::set<const Collider*>{});

    GameObject& doomed = Coin({0, 0.5f, 60});
    engine::Destroy(doomed);
    Frames(1);
    EXPECT_EQ(Query(Box({-1, 0, 59}, {1, 2, 61}), true), std::set<const Collider*>{});
}

// Queries between steps leave the contacts alone: a body running through a row of triggers,
// probed around itself every frame, still hears each trigger exactly once.
TEST_F(PhysicsQuery, LeavesTheContactsAsTheyWere) {
    GameObject& runner = Body({0, 1, -2});
    std::vector<GameObject*> coins;
    for (int i = 0; i < 10; ++i) coins.push_back(&Coin({0, 1, 3.0f * static_cast<float>(i)}));
    for (int frame = 0; frame < 120; ++frame) {
        const glm::vec3 at = runner.transform().position() + glm::vec3(0, 0, 0.5f);
        runner.transform().SetPosition(at);
        // The answer is thrown away; only the act of querying matters. The probe reaches 3 units
        // each way around a body that moves 0.5 a frame, so it overlaps each coin before the body
        // arrives and after it has left.
        Query(Box(at - glm::vec3(3), at + glm::vec3(3)), true);
        Frames(1);
    }
    for (const GameObject* coin : coins) EXPECT_EQ(Heard(*coin).heard.size(), 1u) << coin->transform().position().z;
    EXPECT_EQ(Heard(runner).heard.size(), coins.size());
}

// A random track of still and moving boxes, long and short, changing all the time: every
// query answers what testing each live collider's bounds answers.
TEST_F(PhysicsQuery, AnswersWhatTestingEveryColliderAnswers) {
    // The fixed seed brings a failure back on the next run of the same build.
    std::mt19937 random(5);
    const auto uniform = [&random](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    const auto somewhere = [&] { return glm::vec3(uniform(-10, 10), uniform(0, 5), uniform(0, 400)); };
    const auto someSize = [&] {
        return glm::vec3(uniform(0.2f, 4), uniform(0.2f, 4), random() % 10 == 0 ? uniform(20, 150) : uniform(0.2f, 4));
    };
    std::vector<engine::BoxCollider*> boxes;
    for (int i = 0; i < 400; ++i) {
        const bool moving = random() % 4 == 0;
        GameObject& object = engine.CreateObject("piece");
        object.transform().SetPosition(somewhere());
        if (moving) object.AddComponent<engine::Rigidbody>();
        boxes.push_back(&AddBox(object, someSize(), random() % 2 == 0));
    }

    for (int round = 0; round < 60; ++round) {
        for (int change = 0; change < 40; ++change) {
            engine::BoxCollider& box = *boxes[random() % boxes.size()];
            switch (random() % 4) {
                case 0: box.transform().SetPosition(somewhere()); break;
                case 1: box.SetSize(someSize()); break;
                case 2: box.SetEnabled(!box.enabled()); break;
                case 3: box.gameObject().SetActive(!box.gameObject().activeSelf()); break;
            }
        }
        // Rounds 0, 3, 6 and so on run a frame before probing; the others query straight after
        // their changes, with up to 80 of them since the last frame.
        if (round % 3 == 0) Frames(1);
        for (int probe = 0; probe < 10; ++probe) {
            const glm::vec3 corner = somewhere() - glm::vec3(5, 2, 20);
            const Bounds area = Box(corner, corner + glm::vec3(uniform(0, 20), uniform(0, 5), uniform(0, 80)));
            const bool includeTriggers = random() % 2 == 0;
            std::set<const Collider*> expected;
            for (const engine::BoxCollider* box : boxes) {
                // No piece is turned, so each box fills its bounds and comparing bounds is exact.
                if (box->isActiveAndEnabled() && (includeTriggers || !box->isTrigger()) && box->bounds().Intersects(area)) {
                    expected.insert(box);
                }
            }
            ASSERT_EQ(Query(area, includeTriggers), expected) << "round " << round << " probe " << probe;
            // Query's set hides repeats, so the raw list's length is compared too: one box
            // reported twice would give 2 entries against 1 expected.
            ASSERT_EQ(found.size(), expected.size()) << "each only once, round " << round << " probe " << probe;
        }
    }
}

}  // namespace
