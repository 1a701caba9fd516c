/*
 * These tests ask the engine to destroy objects or components and check what is still heard, and
 * when the references turn null. A destroy is only a request: the target plays on until the end of
 * the frame and then gets OnDisable and OnDestroy. Tests therefore run a frame after asking and
 * look at the outcome through Ref handles or the event list, because plain references to a
 * destroyed recorder dangle from then on.
 */
#include <string>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;
using engine::GameObject;
using engine::Ref;

class EngineDestroy : public EngineTest {};

// Keeps a wait pending at all times, so a sequence that survived its owner would show up as a
// further tick.
engine::Coroutine TickEveryFrame(Recorder* self) {
    for (;;) {
        co_await engine::NextFrame();
        self->Note("tick");
    }
}

TEST_F(EngineDestroy, TakesEffectAtTheEndOfTheFrame) {
    Recorder& killer = Make("killer");
    Recorder& victim = Make("victim");
    const Ref<GameObject> victimObject(victim.gameObject());
    const Ref<Recorder> victimBehaviour(victim);
    Frames(1);
    Take();

    killer.On("Update", [&](Recorder&) {
        // The hook runs again in later frames, when the reference is null, so the check keeps it
        // from dereferencing a destroyed object.
        if (victimObject) world.Destroy(*victimObject);
    });
    killer.On("LateUpdate", [&](Recorder& self) { self.Note(victimObject ? "victim there" : "victim gone"); });
    Frames(1);
    // The killer was made first and updates first, yet the victim still gets its own Update and
    // LateUpdate in that frame.
    EXPECT_EQ(Take({"Update", "LateUpdate", "victim there", "victim gone", "OnDisable", "OnDestroy"}),
              (Events{"killer.Update", "victim.Update", "killer.LateUpdate", "killer.victim there",
                      "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"}));
    EXPECT_TRUE(victimObject == nullptr);
    EXPECT_TRUE(victimBehaviour == nullptr);
    EXPECT_EQ(world.objectCount(), 1u);

    Frames(2);
    EXPECT_EQ(Take({"Update", "victim there", "victim gone"}),
              (Events{"killer.Update", "killer.victim gone", "killer.Update", "killer.victim gone"}));
}

TEST_F(EngineDestroy, ChildrenGoWithTheirParent) {
    Recorder& root = Make("root");
    Recorder& child = Make("child", &root.transform());
    Recorder& grandchild = Make("grandchild", &child.transform());
    Recorder& sibling = Make("sibling");
    const std::vector<Ref<GameObject>> doomed = {root.gameObject(), child.gameObject(), grandchild.gameObject()};
    Frames(1);
    Take();

    world.Destroy(child.gameObject());
    Frames(1);
    // The whole subtree is disabled, parent before child, before any part of it hears OnDestroy.
    EXPECT_EQ(Take({"OnDisable", "OnDestroy"}),
              (Events{"child.OnDisable", "grandchild.OnDisable", "child.OnDestroy", "grandchild.OnDestroy"}));
    EXPECT_EQ(root.transform().childCount(), 0);
    EXPECT_TRUE(doomed[1] == nullptr && doomed[2] == nullptr);

    world.Destroy(root.gameObject());
    Frames(1);
    EXPECT_TRUE(doomed[0] == nullptr);
    EXPECT_EQ(world.objectCount(), 1u);
    Take();
    Frames(1);
    EXPECT_EQ(Take({"Update"}), Events{"sibling.Update"});
    EXPECT_TRUE(sibling.isAlive());
}

TEST_F(EngineDestroy, InactiveObjectsAreDestroyedWithoutOnDisable) {
    // Never active: it never woke, so it hears nothing.
    engine::GameObject& never = world.CreateObject("never");
    // Must come before the recorder is added, since a component added to an active object wakes at
    // once.
    never.SetActive(false);
    never.AddComponent<Recorder>(events);
    // Awake once, then put to sleep before the destroy.
    Recorder& slept = Make("slept");
    slept.gameObject().SetActive(false);
    // Discards the OnDisable from the deactivation just above; the destroy must not send a second
    // one.
    Take();

    world.Destroy(never);
    world.Destroy(slept.gameObject());
    Frames(1);
    EXPECT_EQ(Take(), Events{"slept.OnDestroy"});
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(EngineDestroy, DelayedDestroyWaitsInGameTime) {
    struct Case {
        double timeScale;
        int framesUntilGone;  // at 0.1 s a frame, destroyed after 0.5 s of game time
    };
    // A frame is worth 0.1 s times the scale. At 0.5 that is 0.05 s, so 10 frames; at 2.0 two
    // frames reach only 0.4 s and the third passes 0.5 s.
    for (const Case c : {Case{1.0, 5}, Case{0.5, 10}, Case{2.0, 3}}) {
        SCOPED_TRACE(c.timeScale);
        world.time().timeScale = c.timeScale;
        const Ref<GameObject> object(Make("delayed").gameObject());
        world.Destroy(*object, 0.5f);
        Frames(c.framesUntilGone - 1, 0.1);
        EXPECT_TRUE(object != nullptr);
        Frames(1, 0.1);
        EXPECT_TRUE(object == nullptr);
    }
}

TEST_F(EngineDestroy, DestroyedBehaviourNeverRunsAgain) {
    Recorder& victim = Make("victim");
    // Falls due at 0.5 s, but the object is gone after the third frame at 0.3 s, so this call must
    // be lost.
    victim.Invoke(&Recorder::Ping, 0.5f);
    victim.InvokeRepeating(&Recorder::Pong, 0.1f, 0.1f);
    victim.StartCoroutine(TickEveryFrame(&victim));
    Frames(2, 0.1);
    EXPECT_EQ(Count("victim.Pong"), 2u);
    EXPECT_EQ(Count("victim.tick"), 2u);

    world.Destroy(victim.gameObject());
    Frames(1, 0.1);
    // From here the victim reference dangles, so the rest of the test looks only at the event
    // list.
    ASSERT_EQ(events.back(), "victim.OnDestroy");
    Take();
    Frames(10, 0.1);
    EXPECT_EQ(Take(), Events{});
}

TEST_F(EngineDestroy, DestroyingAComponentLeavesTheObject) {
    Recorder& kept = Make("obj");
    // Both recorders sit on one object and would share its name, so this one gets a label to keep
    // their events apart.
    Recorder& removed = kept.gameObject().AddComponent<Recorder>(events, "removed");
    const Ref<Recorder> removedRef(removed);
    Frames(1);
    Take();

    world.Destroy(removed);
    Frames(1);
    EXPECT_EQ(Take({"Update", "OnDisable", "OnDestroy"}),
              (Events{"obj.Update", "removed.Update", "removed.OnDisable", "removed.OnDestroy"}));
    EXPECT_TRUE(removedRef == nullptr);
    EXPECT_TRUE(kept.GetComponent<Recorder>() == &kept);
    EXPECT_EQ(kept.gameObject().components().size(), 2u);  // the transform and the kept recorder

    // The transform is not a part one can take away.
    world.Destroy(kept.transform());
    // The request is refused with one logged error, and the object goes on updating as before.
    Frames(1);
    EXPECT_TRUE(kept.isAlive());
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_EQ(Take({"Update"}), Events{"obj.Update"});
}

}  // namespace
