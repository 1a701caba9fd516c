/*
 * Checks which collider pairs the physics world reports through OnTriggerEnter, how often, and
 * when a pair may be reported again. Most tests place a few objects, run frames so that steps
 * happen, and count what the TriggerLog on each object heard. Table tests build each case under a
 * scene root and clear it, so cases do not meet each other. The last test moves a random track for
 * many steps and compares the events with those worked out by testing every pair, using the Track
 * helper for both the pieces and the slow answer.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsTest.h"

namespace {

using engine::GameObject;
using engine::Transform;

using Pair = std::pair<const engine::Collider*, const engine::Collider*>;

// Sorts by address so that (a, b) and (b, a) become the same key in sets and maps.
Pair Ordered(const engine::Collider* a, const engine::Collider* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

class PhysicsWorld : public PhysicsTest {
protected:
    // A 1 x 1 x 1 trigger on its own body, as a coin pulled by a magnet.
    GameObject& Magnet(float z) {
        GameObject& coin = Place("magnet", {0, 0, z});
        coin.AddComponent<engine::Rigidbody>();
        AddBox(coin, glm::vec3(1.0f), true);
        return coin;
    }
    std::size_t HeardInAll() const {
        // One contact adds two, one from the log on each side. Logs of cleared scenes are gone and
        // no longer count.
        std::size_t heard = 0;
        for (const auto& each : engine.FindObjectsOfType<TriggerLog>()) heard += each->heard.size();
        return heard;
    }
};

// Pieces of a random track and what their objects heard.
class Track {
public:
    explicit Track(engine::Engine& engine) : engine_(engine) {}

    struct Piece {
        // These point at things the engine owns. A piece must be taken off the list once its
        // object is destroyed.
        GameObject* object;
        engine::BoxCollider* box;
        engine::Rigidbody* rigidbody;  // null for still pieces
    };

    // The body a collider belongs to, found the slow way.
    static const engine::Rigidbody* BodyOf(const engine::Collider& collider) {
        // The search starts at the collider's own object and climbs, so the nearest body wins. A
        // disabled rigidbody is passed over and one further up may take its place. Bodies on
        // children are not looked at.
        for (const engine::Transform* at = &collider.transform(); at; at = at->parent().get()) {
            if (auto body = at->gameObject().GetComponent<engine::Rigidbody>(); body && body->isActiveAndEnabled()) {
                return body.get();
            }
        }
        return nullptr;
    }

    // Every pair that should be touching, by testing all pairs.
    std::set<Pair> TouchingPairs() const {
        struct Taking {
            const engine::BoxCollider* box;
            const engine::Rigidbody* body;
            engine::Bounds bounds;
        };
        std::vector<Taking> taking;
        for (const Piece& piece : pieces) {
            // The body and bounds are gathered once per piece here, so the pair loop below need
            // not climb the hierarchy for each pair.
            if (piece.box->isActiveAndEnabled()) taking.push_back({piece.box, BodyOf(*piece.box), piece.box->bounds()});
        }
        std::set<Pair> touching;
        for (std::size_t i = 0; i < taking.size(); ++i) {
            for (std::size_t j = i + 1; j < taking.size(); ++j) {
                const Taking& a = taking[i];
                const Taking& b = taking[j];
                // A contact needs a trigger on at least one side, a body on at least one side, and
                // two different bodies. Two boxes without a body have null on both sides and drop
                // out as well.
                if (!(a.box->isTrigger() || b.box->isTrigger()) || !(a.body || b.body) || a.body == b.body) continue;
                // Track pieces are moved and resized but not rotated, so their bounds are the
                // boxes themselves and this test is exact.
                if (a.bounds.Intersects(b.bounds)) touching.insert(Ordered(a.box, b.box));
            }
        }
        return touching;
    }

    Piece& MakePiece(bool body, engine::Transform* parent) {
        GameObject& object = engine_.CreateObject("piece", parent);
        auto& log = object.AddComponent<TriggerLog>();
        auto* rigidbody = body ? &object.AddComponent<engine::Rigidbody>() : nullptr;
        auto& box = object.AddComponent<engine::BoxCollider>();
        // Both pieces of a pair run this, so one contact brings the pair's count to 2. The
        // callback keeps a pointer to this Track, which therefore must stay in place while frames
        // run.
        log.react = [this, &box](engine::Collider& other) { heard[Ordered(&box, &other)]++; };
        pieces.push_back({&object, &box, rigidbody});
        // The reference holds until the next piece is made, as a growing vector may move its
        // elements.
        return pieces.back();
    }

    std::vector<Piece> pieces;
    std::map<Pair, int> heard;

private:
    engine::Engine& engine_;
};

TEST_F(PhysicsWorld, PairFiresOncePerOverlapAndAgainAfterSeparating) {
    GameObject& body = Body({0, 0, -5});
    GameObject& coin = Coin({0, 0, 0});
    Frames();
    EXPECT_TRUE(Heard(body).heard.empty());

    body.transform().SetPosition({0, 0, 0.3f});
    // Six frames are 0.1 s, several physics steps on one unbroken overlap. Body and coin are each
    // 1 deep, so they overlap while their z positions differ by less than 1.
    Frames(6);
    body.transform().SetPosition({0, 0, 0.1f});  // still overlapping
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 1u);
    EXPECT_EQ(Heard(coin).heard.size(), 1u);

    body.transform().SetPosition({0, 0, 5});
    // Without these frames no step would see the two apart, and the jump from one side to the
    // other would look like one lasting overlap.
    Frames();
    body.transform().SetPosition({0, 0, -0.2f});  // back from the other side
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 2u);
    EXPECT_EQ(Heard(coin).heard.size(), 2u);
}

// The pairs kept from the step before are dropped only when some did not touch again; a pair
// starting in the step another parts must not hide that one.
TEST_F(PhysicsWorld, BodyPairPartingAsAnotherStartsFiresAgainOnReturn) {
    GameObject& runner = Body({0, 0, 0});
    GameObject& first = Magnet(0.2f);
    GameObject& second = Magnet(10.0f);
    Frames();
    first.transform().SetPosition({0, 0, 20});
    // In the same step the first magnet parts and the second arrives. The runner has one contact
    // before and one after, so the number of contacts alone would not show the change.
    second.transform().SetPosition({0, 0, 0.3f});
    Frames();
    first.transform().SetPosition({0, 0, 0.2f});
    Frames();
    const std::vector<const engine::Collider*> expected = {ColliderOf(first), ColliderOf(second), ColliderOf(first)};
    EXPECT_EQ(Heard(runner).heard, expected);
}

// Two moving bodies keep their contact from step to step like a body and a still trigger: a
// runner with two magnet coins on it, one of which flies off and comes back.
TEST_F(PhysicsWorld, BodyPairsFireOncePerOverlapAndAgainAfterSeparating) {
    GameObject& runner = Body({0, 0, 0});
    GameObject& near = Magnet(0.2f);
    GameObject& far = Magnet(0.4f);
    // Carries the runner and the near magnet together; the far one stays where it is. With z = 0.3
    // they stand at 0.3, 0.5 and 0.4, still overlapping.
    const auto move = [&](float z) {
        runner.transform().SetPosition({0, 0, z});
        near.transform().SetPosition({0, 0, z + 0.2f});
        Frames();
    };
    Frames();
    // Each magnet meets the runner and the other magnet.
    EXPECT_EQ(Heard(runner).heard.size(), 2u);
    EXPECT_EQ(Heard(near).heard.size(), 2u);
    EXPECT_EQ(Heard(far).heard.size(), 2u);

    for (float z : {0.1f, 0.2f, 0.3f}) move(z);  // all three still overlap
    EXPECT_EQ(Heard(runner).heard.size(), 2u);
    EXPECT_EQ(Heard(near).heard.size(), 2u);

    far.transform().SetPosition({0, 0, 10});
    Frames();
    move(0.0f);
    far.transform().SetPosition({0, 0, 0.5f});
    Frames();
    // Only the pairs with the magnet that came back start again.
    EXPECT_EQ(Heard(runner).heard.size(), 3u);
    EXPECT_EQ(Heard(near).heard.size(), 3u);
    EXPECT_EQ(Heard(far).heard.size(), 4u);
    // The far magnet's four events are two meetings with each of the others.
    EXPECT_EQ(std::count(Heard(far).heard.begin(), Heard(far).heard.end(), ColliderOf(near)), 2);

    // Leaving the world and coming back between two steps is a new contact too.
    far.GetComponent<engine::Collider>()->SetEnabled(false);
    far.GetComponent<engine::Collider>()->SetEnabled(true);
    Frames();
    // No step ran while the collider was off. Even so both of its pairs start again: one more for
    // the runner, one more for the near magnet and two more for the far one.
    EXPECT_EQ(Heard(runner).heard.size(), 4u);
    EXPECT_EQ(Heard(near).heard.size(), 4u);
    EXPECT_EQ(Heard(far).heard.size(), 6u);
}

TEST_F(PhysicsWorld, LeavingAndComingBackWhileOverlappingFiresAgain) {
    struct Case {
        std::string name;
        std::function<void(GameObject& body, GameObject& coin, bool on)> toggle;
        // False for the rigidbody: without it the box stays in the world as a still collider. The
        // pair then has no body on either side and ends all the same.
        bool leavesTheWorld;
    };
    const std::vector<Case> cases = {
        {"coin collider",
         [](GameObject&, GameObject& coin, bool on) { coin.GetComponent<engine::Collider>()->SetEnabled(on); }, true},
        {"coin object", [](GameObject&, GameObject& coin, bool on) { coin.SetActive(on); }, true},
        {"body collider",
         [](GameObject& body, GameObject&, bool on) { body.GetComponent<engine::Collider>()->SetEnabled(on); }, true},
        {"body object", [](GameObject& body, GameObject&, bool on) { body.SetActive(on); }, true},
        {"rigidbody",
         [](GameObject& body, GameObject&, bool on) { body.GetComponent<engine::Rigidbody>()->SetEnabled(on); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        GameObject& body = Body({0, 0, 0}, &scene);
        GameObject& coin = Coin({0, 0, 0.5f}, &scene);
        Frames();
        ASSERT_EQ(Heard(coin).heard.size(), 1u);
        // Taken before the switch, so the check below compares counts and does not depend on how
        // many colliders the case has built.
        const std::size_t taking = world.colliderCount();

        c.toggle(body, coin, false);
        EXPECT_EQ(world.colliderCount(), c.leavesTheWorld ? taking - 1 : taking);  // at once, not at the next step
        Frames();
        // Switching off adds no event. The overlap itself has not changed, so the second event
        // after switching on comes from the return alone.
        EXPECT_EQ(Heard(coin).heard.size(), 1u);
        c.toggle(body, coin, true);
        Frames();
        EXPECT_EQ(Heard(coin).heard.size(), 2u);
        EXPECT_EQ(Heard(body).heard.size(), 2u);
        Clear(scene);
    }
}

TEST_F(PhysicsWorld, ContactNeedsATriggerAndABodyOnEitherSide) {
    struct Case {
        std::string name;
        std::function<void(Transform& scene)> build;  // two overlapping colliders near the origin
        bool fires;
    };
    // The cases vary one condition at a time: a trigger on either side, a body on either side, and
    // two different bodies. A character controller counts as a body without a Rigidbody component.
    const std::vector<Case> cases = {
        {"trigger meets body", [&](Transform& scene) { Body({0, 0, 0}, &scene); Coin({0, 0.5f, 0}, &scene); }, true},
        {"trigger body meets solid", [&](Transform& scene) {
             GameObject& magnet = Place("magnet", {0, 0, 0}, &scene);
             magnet.AddComponent<engine::Rigidbody>();
             AddBox(magnet, glm::vec3(1.0f), true);
             AddBox(Place("wall", {0.5f, 0, 0}, &scene), glm::vec3(1.0f), false);
         }, true},
        {"two triggers without bodies", [&](Transform& scene) {
             Coin({0, 0, 0}, &scene);
             Coin({0.5f, 0, 0}, &scene);
         }, false},
        {"two solid bodies", [&](Transform& scene) { Body({0, 0, 0}, &scene); Body({0.5f, 0, 0}, &scene); }, false},
        {"body on a parent", [&](Transform& scene) {
             GameObject& rider = Place("rider", {0, 0, 0}, &scene);
             rider.AddComponent<engine::Rigidbody>();
             // The box's own object has no rigidbody; the one on its parent makes it part of a
             // body.
             AddBox(Place("hands", {0, 0, 0}, &rider.transform()), glm::vec3(1.0f), false);
             Coin({0, 0, 0.5f}, &scene);
         }, true},
        {"two colliders of one body", [&](Transform& scene) {
             GameObject& rider = Place("rider", {0, 0, 0}, &scene);
             rider.AddComponent<engine::Rigidbody>();
             AddBox(rider, glm::vec3(1.0f), false);
             // The larger trigger encloses the rider's box, yet both belong to the rider's
             // rigidbody, so the overlap is not a contact.
             AddBox(Place("magnet", {0, 0, 0}, &rider.transform()), glm::vec3(3.0f), true);
         }, false},
        {"controller", [&](Transform& scene) { Runner({0, 0, 0}, &scene); Coin({0, 0.5f, 0}, &scene); }, true},
        {"controller not detecting", [&](Transform& scene) {
             Runner({0, 0, 0}, &scene).GetComponent<engine::CharacterController>()->SetDetectCollisions(false);
             Coin({0, 0.5f, 0}, &scene);
         }, false},
        {"detector box of a controller not detecting", [&](Transform& scene) {
             GameObject& runner = Runner({0, 0, 0}, &scene);
             runner.GetComponent<engine::CharacterController>()->SetDetectCollisions(false);
             AddBox(Place("detector", {0, 1.0f, 0}, &runner.transform()), glm::vec3(1.0f), true);
             // This solid body overlaps the detector trigger and would be heard if muting stopped
             // at the controller's own capsule.
             Body({0, 1.0f, 0.5f}, &scene);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        c.build(scene);
        Frames();
        // A single contact is heard once on each side, hence 2.
        EXPECT_EQ(HeardInAll(), c.fires ? 2u : 0u);
        Clear(scene);
    }
}

TEST_F(PhysicsWorld, DetectCollisionsSwitchesContactsOffAndOn) {
    GameObject& runner = Runner({0, 0, 0});
    Coin({0, 0.5f, 0});
    auto controller = runner.GetComponent<engine::CharacterController>();
    Frames();
    controller->SetDetectCollisions(false);
    Frames();
    controller->SetDetectCollisions(true);
    Frames();
    // One event from the start and one after unmuting. An event while muted would make it 3, and
    // keeping the old contact through the pause would leave it at 1.
    EXPECT_EQ(Heard(runner).heard.size(), 2u);
}

// The runner's detector box hears hurdles for the controller: muting the controller mutes
// it too, and unmuting lets a hurdle still inside be heard again.
TEST_F(PhysicsWorld, DetectCollisionsSwitchesTheWholeBody) {
    GameObject& runner = Runner({0, 0, 0});
    GameObject& detector = Place("detector", {0, 1.0f, 0}, &runner.transform());
    AddBox(detector, glm::vec3(1.0f), true);
    auto controller = runner.GetComponent<engine::CharacterController>();
    Frames();
    controller->SetDetectCollisions(false);
    GameObject& hurdle = Place("hurdle", {0, 1.0f, 4.0f});
    AddBox(hurdle, glm::vec3(1.0f), false);
    Frames();
    for (int step = 0; step < 8; ++step) {
        // Comes in from z = 4 to 0.5 in steps of 0.5, ending inside the detector, which reaches
        // from -0.5 to 0.5. The two frames give each position at least one physics step.
        hurdle.transform().SetPosition({0, 1.0f, 4.0f - 0.5f * static_cast<float>(step)});
        Frames(2);
    }
    EXPECT_TRUE(Heard(detector).heard.empty());
    EXPECT_TRUE(Heard(hurdle).heard.empty());
    controller->SetDetectCollisions(true);
    Frames();
    // The hurdle has not moved since the muted phase, so this event comes from unmuting. The
    // runner's capsule is solid like the hurdle, so the detector is the side that can hear it.
    EXPECT_EQ(Heard(detector).heard, std::vector<const engine::Collider*>{ColliderOf(hurdle)});
}

TEST_F(PhysicsWorld, SwitchingToTriggerStartsAContact) {
    GameObject& body = Body({0, 0, 0});
    engine::BoxCollider& box = AddBox(Place("box", {0, 0.5f, 0}), glm::vec3(1.0f), false);
    Frames();
    EXPECT_TRUE(Heard(body).heard.empty());
    // Nothing moves in this test: both boxes are solid at first, and the trigger flag alone
    // decides whether their overlap counts. Each switch to trigger starts a new contact, so two
    // switches give two events.
    box.SetTrigger(true);
    Frames();
    box.SetTrigger(false);
    Frames();
    box.SetTrigger(true);
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 2u);
}

TEST_F(PhysicsWorld, EveryBehaviourOfBothObjectsHearsTheOtherCollider) {
    GameObject& body = Body({0, 0, 0});
    // Kept by reference because Heard hands out a single log per object.
    auto& second = body.AddComponent<TriggerLog>();
    GameObject& coin = Coin({0, 0.5f, 0});
    Frames();
    const std::vector<const engine::Collider*> coinCollider{ColliderOf(coin)};
    EXPECT_EQ(Heard(body).heard, coinCollider);
    EXPECT_EQ(second.heard, coinCollider);
    EXPECT_EQ(Heard(coin).heard, std::vector<const engine::Collider*>{ColliderOf(body)});
}

TEST_F(PhysicsWorld, CallbacksMayDestroyDisableOrCreateColliders) {
    struct Case {
        std::string name;
        // Runs when the body hears its first coin; the body hears before the coin does.
        std::function<void(GameObject& body, GameObject& coin, Transform& scene)> react;
        int coinHears;  // the coin the body heard first
        int bodyHears;
    };
    // The body overlaps two coins, so it hears two unless something stops it. A deactivated object
    // hears nothing more, even in the step under way: switching off the first coin leaves the body
    // its second one, while switching off the body ends its events after one.
    const std::vector<Case> cases = {
        {"destroy the coin", [](GameObject&, GameObject& coin, Transform&) { engine::Destroy(coin); }, 1, 2},
        {"deactivate the coin", [](GameObject&, GameObject& coin, Transform&) { coin.SetActive(false); }, 0, 2},
        // Destroying waits for the end of the frame, so the step's contacts still arrive.
        {"destroy itself", [](GameObject& body, GameObject&, Transform&) { engine::Destroy(body); }, 1, 2},
        {"deactivate itself", [](GameObject& body, GameObject&, Transform&) { body.SetActive(false); }, 0, 1},
        {"deactivate both coins", [](GameObject&, GameObject&, Transform&) {
             for (const auto& coin : engine::FindGameObjectsWithTag("coin")) coin->SetActive(false);
         }, 0, 1},
        {"make a coin on itself", [this](GameObject& body, GameObject&, Transform& scene) {
             // The new coin is heard in a later step, the body's third event. It carries neither
             // the tag nor a callback, so the coin counts stay as they were.
             Coin(body.transform().position(), &scene);
         }, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        std::map<const GameObject*, int> coinHears;
        // Which of the two coins is heard first is not fixed by the test, so it is noted here. The
        // pointer serves as a map key afterwards and is not followed, since its object may be
        // destroyed by then.
        const GameObject* firstHeard = nullptr;
        int bodyHears = 0;
        GameObject& body = Body({0, 0, 0}, &scene);
        for (float y : {0.5f, -0.5f}) {
            GameObject& coin = Coin({0, y, 0}, &scene);
            coin.SetTag("coin");
            Heard(coin).react = [&coinHears, &coin](engine::Collider&) { ++coinHears[&coin]; };
        }
        Heard(body).react = [&](engine::Collider& other) {
            // Counts each event but acts on the first alone. Otherwise the case that makes a coin
            // would make another for each coin heard.
            if (bodyHears++ > 0) return;
            firstHeard = &other.gameObject();
            c.react(body, other.gameObject(), scene);
        };
        Frames();
        EXPECT_EQ(coinHears[firstHeard], c.coinHears);
        EXPECT_EQ(bodyHears, c.bodyHears);
        Clear(scene);
    }
}

TEST_F(PhysicsWorld, InactiveObjectsTakeNoPart) {
    GameObject& chunk = engine.CreateObject("chunk");
    // Switched off before the coin is made under it, so the coin does not take part from the start
    // and the count of 1 is the body alone.
    chunk.SetActive(false);
    Coin({0, 0, 0}, &chunk.transform());
    GameObject& body = Body({0, 0, 0});
    Frames();
    EXPECT_TRUE(Heard(body).heard.empty());
    EXPECT_EQ(world.colliderCount(), 1u);
    chunk.SetActive(true);
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 1u);
}

TEST_F(PhysicsWorld, StillColliderBroughtToARestingBodyIsFound) {
    struct Case {
        std::string name;
        std::function<void(GameObject& chunk, GameObject& coin)> bring;
    };
    // The coin starts at z = 40 and each change brings it to the body without the body moving.
    // Moving the chunk by -40 puts it at 0, and squashing by 0.001 at 40 * 0.001 = 0.04. A depth
    // of 81 reaches down to 40 - 40.5 = -0.5, inside the body, and a centre of -40 puts the box
    // itself at 0.
    const std::vector<Case> cases = {
        {"coin moved", [](GameObject&, GameObject& coin) { coin.transform().SetPosition({0, 0, 0}); }},
        {"chunk moved", [](GameObject& chunk, GameObject&) { chunk.transform().SetPosition({0, 0, -40}); }},
        {"chunk squashed", [](GameObject& chunk, GameObject&) { chunk.transform().SetLocalScale({1, 1, 0.001f}); }},
        {"coin stretched", [](GameObject&, GameObject& coin) {
             coin.GetComponent<engine::BoxCollider>()->SetSize({1, 1, 81});
         }},
        {"coin recentred", [](GameObject&, GameObject& coin) {
             coin.GetComponent<engine::BoxCollider>()->SetCenter({0, 0, -40});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& scene = Scene();
        GameObject& body = Body({0, 0, 0}, &scene);
        GameObject& chunk = engine.CreateObject("chunk", &scene);
        GameObject& coin = Coin({0, 0, 40}, &chunk.transform());
        Frames();
        ASSERT_TRUE(Heard(body).heard.empty());
        c.bring(chunk, coin);
        Frames();
        EXPECT_EQ(Heard(body).heard.size(), 1u);
        Clear(scene);
    }
}

// A body runs across the lanes and along the track past coins, a bar across every lane and a
// wall far longer than a train: each is heard once per meeting, also when the body straddles two
// lanes' worth of track or the bar lies in several.
TEST_F(PhysicsWorld, BodyCrossingLanesMeetsEachStillOncePerOverlap) {
    GameObject& body = Body({-12, 0, -5});
    const engine::Collider* bar = &AddBox(Place("bar", {0, 0, 10}), {40, 1, 1}, true);
    const engine::Collider* wall = &AddBox(Place("wall", {3, 0, 600}), {1, 1, 1000}, true);
    std::vector<const engine::Collider*> expected;
    for (float x : {-12.0f, -6.0f, 0.0f, 3.0f, 6.0f, 12.0f}) {
        const engine::Collider* coin = ColliderOf(Coin({x, 0, 0}));
        // Changing lanes at z = -5, clear of the coins and the bar, ends the bar contact of the
        // pass before, so the bar is heard anew in each lane.
        body.transform().SetPosition({x, 0, -5});
        Frames();
        // The first two positions overlap the coin, which must still be heard once. At 5 the body
        // is between the two, at 10.2 it is in the bar and at 14 it is past it.
        for (float z : {-0.5f, 0.3f, 5.0f, 10.2f, 14.0f}) {
            body.transform().SetPosition({x, 0, z});
            Frames();
        }
        expected.insert(expected.end(), {coin, bar});
    }
    EXPECT_EQ(Heard(body).heard, expected);

    Heard(body).heard.clear();
    // The wall spans z from 100 to 1100. The body enters at 120, is still inside at 1099, is out
    // at 1101 as its near face is at 1100.5, and enters again at 700: two events for six
    // positions.
    for (float z : {120.0f, 300.0f, 500.0f, 1099.0f, 1101.0f, 700.0f}) {
        body.transform().SetPosition({3, 0, z});
        Frames();
    }
    EXPECT_EQ(Heard(body).heard, (std::vector<const engine::Collider*>{wall, wall}));
}

// Stills come and go around a body that rests in them, as the track streams in pieces and lets
// old ones go: a new one is heard at once, one that went and came back again, and the others
// that stay are not heard anew.
TEST_F(PhysicsWorld, StillsAddedAndRemovedAroundARestingBody) {
    GameObject& body = Body({6, 0, 0});
    GameObject& staying = Coin({6, 0, 0.4f});
    Frames();
    ASSERT_EQ(Heard(body).heard.size(), 1u);

    std::vector<GameObject*> added;
    // Offsets run from -0.45 to 0.5, so each of the 20 coins overlaps the body at once. With the
    // staying coin that makes 21 events.
    for (int i = 0; i < 20; ++i) added.push_back(&Coin({6, 0, -0.45f + 0.05f * static_cast<float>(i)}));
    Frames();
    EXPECT_EQ(Heard(body).heard.size(), 21u);

    // Takes the even ones, so added[1] below is still alive and can be switched off and on.
    for (int i = 0; i < 20; i += 2) engine::Destroy(*added[static_cast<std::size_t>(i)]);
    added[1]->GetComponent<engine::Collider>()->SetEnabled(false);
    // Made whole before it takes part, as a piece of track is, and in the place just freed.
    GameObject& newcomer = Place("newcomer", {6, 0, 0.2f});
    newcomer.SetActive(false);
    AddBox(newcomer, glm::vec3(1.0f), true);
    newcomer.SetActive(true);
    Frames();
    added[1]->GetComponent<engine::Collider>()->SetEnabled(true);
    Frames();
    const std::vector<const engine::Collider*> last(Heard(body).heard.end() - 2, Heard(body).heard.end());
    // 21 from before, one for the newcomer and one for the coin switched on again. The coins that
    // stayed add nothing.
    EXPECT_EQ(Heard(body).heard.size(), 23u);
    EXPECT_EQ(std::set<const engine::Collider*>(last.begin(), last.end()),
              (std::set<const engine::Collider*>{ColliderOf(newcomer), ColliderOf(*added[1])}));
    EXPECT_EQ(std::count(Heard(body).heard.begin(), Heard(body).heard.end(), ColliderOf(staying)), 1);
}

TEST_F(PhysicsWorld, ColliderParentedUnderABodyBecomesPartOfIt) {
    GameObject& wall = Place("wall", {0, 0, 0});
    AddBox(wall, glm::vec3(1.0f), false);
    Coin({0, 0, 0.5f});
    GameObject& rider = Place("rider", {0, 0, 0});
    rider.AddComponent<engine::Rigidbody>();
    Frames();
    // The wall and the coin overlap but neither has a body, and the rider has a body but no
    // collider.
    ASSERT_TRUE(Heard(wall).heard.empty());

    wall.transform().SetParent(&rider.transform());
    Frames();
    EXPECT_EQ(Heard(wall).heard.size(), 1u);

    // The wall must be detached first, or hanging the rider under it would make a loop of parents.
    // Rider above wall gave the wall a body; rider below gives it none, so the count stays at 1.
    wall.transform().SetParent(nullptr);
    rider.transform().SetParent(&wall.transform());  // a body below does not count
    Frames();
    EXPECT_EQ(Heard(wall).heard.size(), 1u);
}

// Bodies run back and forth, jump, change lanes and lose their rigidbodies; still pieces
// are moved, resized, switched off, destroyed and made anew. After every step the events
// must be exactly the pairs that started touching, each heard by both sides.
TEST_F(PhysicsWorld, TrackMatchesTestingEveryPair) {
    Track track(engine);
    // A fixed seed repeats the same walk on each run, so a failing step can be reached again.
    std::mt19937 random(7);
    const auto uniform = [&random](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    const auto chance = [&](float p) { return uniform(0, 1) < p; };
    // Lanes 3 apart, so that pieces also sit across the edges of the broad phase's bands.
    const auto lane = [&] { return -3.0f + 3.0f * static_cast<float>(random() % 3); };

    std::vector<GameObject*> chunks;
    for (int i = 0; i < 3; ++i) chunks.push_back(&engine.CreateObject("chunk"));
    const auto placeStill = [&](Track::Piece& piece) {
        const bool longOne = chance(0.1f);
        piece.box->SetSize({1.0f, 1.0f, longOne ? uniform(10, 60) : uniform(0.3f, 2.0f)});
        piece.box->SetTrigger(chance(0.7f));
        // Bodies start 2 tall at y = 1 and span 0 to 2, so stills at either height can meet them.
        piece.object->transform().SetPosition({lane(), chance(0.5f) ? 0.5f : 1.5f, uniform(0, 100)});
    };
    for (int i = 0; i < 150; ++i) {
        engine::Transform* parent = chance(0.3f) ? &chunks[random() % chunks.size()]->transform() : nullptr;
        placeStill(track.MakePiece(false, parent));
    }
    for (int i = 0; i < 8; ++i) {
        Track::Piece& body = track.MakePiece(true, nullptr);
        body.box->SetSize({1.0f, 2.0f, 1.0f});
        // Bodies 0, 3 and 6 are triggers, the other five solid, so body pairs occur with and
        // without a trigger.
        body.box->SetTrigger(i % 3 == 0);
        body.object->transform().SetPosition({lane(), 1.0f, uniform(0, 100)});
    }

    std::set<Pair> before;
    int contacts = 0;
    for (int step = 0; step < 400; ++step) {
        std::set<const engine::Collider*> left;  // colliders that start afresh
        const auto leaves = [&](const Track::Piece& piece) { left.insert(piece.box); };
        std::vector<std::size_t> doomed;
        for (std::size_t i = 0; i < track.pieces.size(); ++i) {
            Track::Piece& piece = track.pieces[i];
            engine::Transform& transform = piece.object->transform();
            if (piece.rigidbody) {
                glm::vec3 at = transform.position();
                // Mostly a short step that drifts forward by 0.3 on average; now and then a jump
                // of up to 100 either way, which parts old contacts and starts others far off.
                at.z += chance(0.02f) ? uniform(-100, 100) : uniform(-0.6f, 1.2f);
                if (chance(0.05f)) at.x = lane();
                transform.SetPosition(at);
                if (chance(0.01f)) {
                    // Losing or regaining the body restarts the piece's contacts even where the
                    // boxes keep overlapping, so it is marked as having left.
                    piece.rigidbody->SetEnabled(!piece.rigidbody->enabled());
                    leaves(piece);
                }
            } else if (chance(0.01f)) {
                transform.SetPosition(transform.position() + glm::vec3(0, 0, uniform(-3, 3)));
            } else if (chance(0.005f)) {
                const bool wasTrigger = piece.box->isTrigger();
                placeStill(piece);
                // A changed trigger flag restarts contacts. Being moved or resized does not: a
                // pair that overlaps both before and after is one lasting contact.
                if (piece.box->isTrigger() != wasTrigger) leaves(piece);
            } else if (chance(0.01f)) {
                piece.box->SetEnabled(!piece.box->enabled());
                leaves(piece);
            } else if (chance(0.003f)) {
                // Only noted here, by rising index. Erasing at once would shift the pieces this
                // loop has yet to visit.
                doomed.push_back(i);
            }
        }
        // Shifts the pieces parented to the chunk without touching them, so the world has to
        // notice a move made further up.
        if (chance(0.02f)) chunks[random() % chunks.size()]->transform().Translate({0, 0, uniform(-5, 5)});
        // Destruction waits for the end of the frame, so these pieces still take part in the step
        // below and belong in its expected pairs.
        for (std::size_t i : doomed) engine::Destroy(*track.pieces[i].object);

        // Taken after the round's changes and before the frame, so it describes what the step will
        // see.
        const std::set<Pair> now = track.TouchingPairs();
        track.heard.clear();
        // A frame as long as the fixed step keeps frames and physics steps together, so the events
        // can be held against one set of pairs.
        engine.RunFrame(engine.time().fixedDeltaTime);
        std::map<Pair, int> expected;
        for (const Pair& pair : now) {
            // A pair is old if it touched in the last step and neither collider has left since.
            // Anything else that touches now must be heard, once by each side, hence 2.
            const bool wasTouching = before.count(pair) && !left.count(pair.first) && !left.count(pair.second);
            if (!wasTouching) expected[pair] = 2;
        }
        // Comparing whole maps catches missing events, surplus ones and pairs heard by one side
        // alone.
        ASSERT_EQ(track.heard, expected) << "step " << step;
        contacts += static_cast<int>(expected.size());

        // Destroyed pieces are gone now, and a new collider may reuse the address of one.
        before = now;
        // From the highest index down, so that erasing one piece does not shift the others still
        // to be erased.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
            const engine::Collider* gone = track.pieces[*it].box;
            // The collider is gone, so its address is compared and not followed.
            std::erase_if(before, [gone](const Pair& p) { return p.first == gone || p.second == gone; });
            track.pieces.erase(track.pieces.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        // Makes one still for each destroyed, so the track keeps its 158 pieces.
        for (std::size_t made = 0; made < doomed.size(); ++made) placeStill(track.MakePiece(false, nullptr));
    }
    EXPECT_GT(contacts, 200);  // the walk really meets things
}

}  // namespace
