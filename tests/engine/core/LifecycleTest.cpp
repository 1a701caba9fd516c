/*
 * Checks when the engine calls a behaviour back, from waking to destruction, including for objects
 * that are inactive, disabled, built in a batch, spawned mid-frame or throwing. Recorder
 * components write an "object.Callback" entry per call into the fixture's event list, and a
 * handler set with On() runs after that entry is written. Tests change the world, run frames and
 * compare what Take() returns. Take() empties the list, and a filter also drops the entries it
 * leaves out, so each comparison starts afresh.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;

// Order only makes each instantiation a separate type, because execution order is registered per
// type. The class never reads the number; SetExecutionOrder is what gives it an effect.
template <int Order>
class Ordered : public Recorder {
public:
    using Recorder::Recorder;
};

class BehaviourLifecycle : public EngineTest {
protected:
    template <int Order>
    void MakeOrdered(const std::string& name) {
        world.CreateObject(name).AddComponent<Ordered<Order>>(events);
    }
};

TEST_F(BehaviourLifecycle, CallbacksRunInFrameOrder) {
    Make("a");
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    // A frame of 0.02 s is as long as one fixed step, so it holds one FixedUpdate. Start comes
    // with the first frame, not with creation.
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Events{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Events{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(BehaviourLifecycle, BuiltObjectsWakeAfterTheBuilderWiredThem) {
    // The builder wires the root to its child after adding both; Awake must already see that.
    const auto build = [this](engine::GameObject& root) {
        Recorder& r = root.AddComponent<Recorder>(events);
        Recorder& c = world.CreateObject(root.name() + "-child", &root.transform()).AddComponent<Recorder>(events);
        r.On("Awake", [&c](Recorder& self) { self.Note("wired to " + c.label()); });
        r.Note("built");
    };
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"scene", [&] {
             world.RegisterScene("level", [&](engine::Engine& e) { build(e.CreateObject("scene")); });
             world.LoadSceneNow("level");
         }},
        {"template", [&] { world.Instantiate(engine::Template{"template", build}); }},
        {"scope", [&] {
             engine::Engine::BuildScope scope(world);
             build(world.CreateObject("scope"));
         }},
        {"nested", [&] {
             // A scene that places a template and then wires it: the template waits for the scene.
             world.RegisterScene("outer", [&](engine::Engine& e) {
                 engine::GameObject& placed = e.Instantiate(engine::Template{"nested", nullptr});
                 build(placed);
             });
             world.LoadSceneNow("outer");
         }},
    };
    // Each way names its root after itself, so the expected entries follow from the name. The root
    // finishes both Awake and OnEnable before its child wakes.
    for (const auto& [name, make] : ways) {
        SCOPED_TRACE(name);
        make();
        EXPECT_EQ(Take({"built", "Awake", "OnEnable", "wired to " + name + "-child"}),
                  (Events{name + ".built", name + ".Awake", name + ".wired to " + name + "-child", name + ".OnEnable",
                          name + "-child.Awake", name + "-child.OnEnable"}));
    }
}

TEST_F(BehaviourLifecycle, AwakeAndStartRunOnceFromTheFirstActivation) {
    engine::GameObject& parent = world.CreateObject("parent");
    parent.SetActive(false);
    Make("child", &parent.transform());
    // Here the object itself is switched off, while child is inactive through its parent.
    // SetActive(false) comes first because adding a Recorder to an active object would wake it at
    // once.
    engine::GameObject& self = world.CreateObject("self");
    self.SetActive(false);
    self.AddComponent<Recorder>(events);
    Frames(2);
    EXPECT_EQ(Take(), Events{});

    parent.SetActive(true);
    self.SetActive(true);
    EXPECT_EQ(Take(), (Events{"child.Awake", "child.OnEnable", "self.Awake", "self.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take({"Start", "Update"}), (Events{"child.Start", "self.Start", "child.Update", "self.Update"}));

    parent.SetActive(false);
    self.SetActive(false);
    // Both are inactive in this frame, so the one Update expected of each comes from the frame
    // after reactivation. The round trip repeats neither Awake nor Start.
    Frames(1);
    parent.SetActive(true);
    self.SetActive(true);
    Frames(1);
    EXPECT_EQ(Take({"Awake", "OnEnable", "OnDisable", "Start", "Update"}),
              (Events{"child.OnDisable", "self.OnDisable", "child.OnEnable", "self.OnEnable", "child.Update",
                      "self.Update"}));
}

TEST_F(BehaviourLifecycle, DisabledBehaviourWaitsForItsStartAndGetsNoFrames) {
    Recorder* r = nullptr;
    {
        // The scope holds Awake back until it closes. Without it Make() would run Awake and
        // OnEnable before SetEnabled(false) could matter.
        engine::Engine::BuildScope scope(world);
        r = &Make("a");
        r->SetEnabled(false);
    }
    Frames(3);
    EXPECT_EQ(Take(), Events{"a.Awake"});

    r->SetEnabled(true);
    EXPECT_EQ(Take(), Events{"a.OnEnable"});
    Frames(1);
    EXPECT_EQ(Take({"Start", "Update", "LateUpdate"}), (Events{"a.Start", "a.Update", "a.LateUpdate"}));

    r->SetEnabled(false);
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Take(), Events{"a.OnDisable"});

    // Switching the behaviour while its object is inactive says nothing until the object wakes.
    r->gameObject().SetActive(false);
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    EXPECT_EQ(Take(), Events{});
    r->gameObject().SetActive(true);
    Frames(1);
    // Start already ran before the object slept, so OnEnable leads straight to Update.
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(BehaviourLifecycle, DisablingItselfInAwakeSkipsOnEnableAndOnDisable) {
    Recorder* r = nullptr;
    {
        engine::Engine::BuildScope scope(world);
        r = &Make("a");
        // Set inside the scope to be in place before Awake. The behaviour is off by the time
        // OnEnable is due, and never having been enabled, it gets no OnDisable either.
        r->On("Awake", [](Recorder& self) { self.SetEnabled(false); });
    }
    Frames(2);
    EXPECT_EQ(Take(), Events{"a.Awake"});
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take({"OnEnable", "OnDisable", "Start"}), (Events{"a.OnEnable", "a.Start"}));
}

TEST_F(BehaviourLifecycle, ComponentAddedInAwakeWakesWithoutInterruptingIt) {
    {
        engine::Engine::BuildScope scope(world);
        Recorder& first = world.CreateObject("obj").AddComponent<Recorder>(events, "first");
        first.On("Awake", [this](Recorder& self) {
            // AddComponent wakes the new component before returning, so its entries fall inside
            // first's Awake. That Awake then finishes, and first's own OnEnable follows.
            self.gameObject().AddComponent<Recorder>(events, "added");
            self.Note("Awake done");
        });
    }
    EXPECT_EQ(Take(), (Events{"first.Awake", "added.Awake", "added.OnEnable", "first.Awake done", "first.OnEnable"}));
}

TEST_F(BehaviourLifecycle, ObjectMadeDuringAFrameStartsBeforeItsFirstUpdate) {
    Recorder& spawner = Make("spawner");
    Frames(1);
    Take();
    spawner.On("Update", [this, spawned = false](Recorder&) mutable {
        // exchange returns the old flag: false on the first Update, which spawns, and true
        // afterwards.
        if (!std::exchange(spawned, true)) Make("spawned");
    });
    Frames(1, 0.02);
    // The newcomer wakes inside the spawner's Update but sits out that frame's LateUpdate. Its
    // Start opens the next frame, ahead of every FixedUpdate.
    EXPECT_EQ(Take(), (Events{"spawner.FixedUpdate", "spawner.Update", "spawned.Awake", "spawned.OnEnable",
                              "spawner.LateUpdate"}));
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Events{"spawned.Start", "spawner.FixedUpdate", "spawned.FixedUpdate", "spawner.Update",
                              "spawned.Update", "spawner.LateUpdate", "spawned.LateUpdate"}));
}

TEST_F(BehaviourLifecycle, StartsAndUpdatesFollowTheExecutionOrder) {
    engine::Engine::SetExecutionOrder<Ordered<-10>>(-10);
    engine::Engine::SetExecutionOrder<Ordered<10>>(10);
    // Created out of order and with two equals at 10 and at the unregistered default, which shows
    // that equals keep their creation order.
    MakeOrdered<10>("late1");
    MakeOrdered<0>("plain1");
    MakeOrdered<-10>("early");
    MakeOrdered<10>("late2");
    MakeOrdered<0>("plain2");
    Frames(1);
    EXPECT_EQ(Take({"Start"}), (Events{"early.Start", "plain1.Start", "plain2.Start", "late1.Start", "late2.Start"}));
    Frames(1);
    EXPECT_EQ(Take({"Update"}),
              (Events{"early.Update", "plain1.Update", "plain2.Update", "late1.Update", "late2.Update"}));

    // One that joins later starts in its own frame, still ahead of the others in the frame loop.
    MakeOrdered<-10>("early2");
    Frames(1);
    EXPECT_EQ(Take({"Start", "Update"}), (Events{"early2.Start", "early.Update", "early2.Update", "plain1.Update",
                                                 "plain2.Update", "late1.Update", "late2.Update"}));
}

// Each case throws from one callback of "bad", between two well-behaved neighbours.
TEST_F(BehaviourLifecycle, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Case {
        std::string callback;
        bool nullRef;  // dereference a missing object instead of throwing directly
    };
    const std::vector<Case> cases = {
        {"Awake", false},  {"OnEnable", false},   {"Start", false},     {"FixedUpdate", false},
        {"Update", false}, {"LateUpdate", false}, {"OnDisable", false}, {"OnDestroy", false},
        {"Update", true},  {"Start", true},
    };
    constexpr int kFrames = 3;
    for (const auto& c : cases) {
        const std::string bad = c.callback + (c.nullRef ? "-null" : "-throw");
        SCOPED_TRACE(bad);
        const engine::LogCapture caseLog;
        std::vector<engine::GameObject*> made;
        {
            engine::Engine::BuildScope scope(world);
            // The scope lets the handler be set before Awake and OnEnable run. Creation order
            // makes made[1] the thrower.
            for (const std::string& name : {bad + "-before", bad, bad + "-after"}) made.push_back(&Make(name).gameObject());
            Recorder& thrower = *made[1]->GetComponent<Recorder>();
            thrower.On(c.callback, [nullRef = c.nullRef](Recorder& self) {
                if (nullRef) {
                    engine::Ref<engine::GameObject> missing;
                    missing->SetName("never");
                } else {
                    throw std::runtime_error("boom from " + self.name());
                }
                self.Note("rest of callback");
            });
        }
        Frames(kFrames, 0.02);
        // Destroy takes effect at the end of a frame, so the extra frame still updates all three
        // objects: kFrames + 1 = 4 Updates each, the thrower included.
        for (engine::GameObject* object : made) world.Destroy(*object);
        Frames(1, 0.02);

        EXPECT_EQ(Count(bad + ".rest of callback"), 0u);
        for (const std::string& name : {bad + "-before", bad, bad + "-after"}) {
            EXPECT_EQ(Count(name + ".Update"), std::size_t{kFrames + 1}) << name;
            EXPECT_EQ(Count(name + ".LateUpdate"), std::size_t{kFrames + 1}) << name;
            EXPECT_EQ(Count(name + ".OnDestroy"), 1u) << name;
        }
        const std::string expected = c.nullRef ? "null reference" : "boom from " + bad;
        // One line for every failed call, each naming the object, the callback and the failure.
        EXPECT_EQ(caseLog.errors().size(), Count(bad + "." + c.callback));
        for (const std::string& line : caseLog.errors()) {
            EXPECT_NE(line.find(bad), std::string::npos) << line;
            EXPECT_NE(line.find(c.callback), std::string::npos) << line;
            EXPECT_NE(line.find(expected), std::string::npos) << line;
        }
        Take();
    }
}

}  // namespace
