/*
 * These tests run sequences owned by a recorder and read the shared event list to see in which
 * frame, and at which point of it, each one resumes. A sequence notes an event after a wait, the
 * test runs frames, and the notes taken from the list give the timing. The helper sequences hold a
 * plain pointer to their recorder, so they count on the engine dropping them when that recorder
 * goes. Tests that loop over cases share one engine, so they destroy their objects, run a frame
 * and empty the list before the next case begins.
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
using Awaiter = decltype(engine::NextFrame());

// Notes "step 0" before the first wait and "step N" after the N-th.
engine::Coroutine Steps(Recorder* self, std::vector<Awaiter> waits) {
    self->Note("step 0");
    for (std::size_t i = 0; i < waits.size(); ++i) {
        // The vector is a by-value parameter and so lives in the coroutine's own frame. The
        // awaiter is used in place there and stays valid while the sequence is suspended.
        co_await waits[i];
        self->Note("step " + std::to_string(i + 1));
    }
}

// Has no end of its own, so it ticks once a frame until it is stopped or its owner goes away. The
// text is taken by value because the caller's string may be gone by the first resume.
engine::Coroutine Ticker(Recorder* self, std::string tick) {
    for (;;) {
        co_await engine::NextFrame();
        self->Note(tick);
    }
}

class Coroutine : public EngineTest {
protected:
    // The first frame, counting from 1, after which the event has been noted; 0 if never.
    int FrameOf(const std::string& event, int frames, double seconds = kFrame) {
        // Nothing is cleared between frames, so the event must not be in the list beforehand, or
        // frame 1 would be reported.
        for (int frame = 1; frame <= frames; ++frame) {
            Frames(1, seconds);
            if (Count(event) > 0) return frame;
        }
        return 0;
    }
};

TEST_F(Coroutine, RunsAtOnceUpToItsFirstWait) {
    Recorder& r = Make("r");
    // Drops the events from waking up, so that the next check sees only what starting the sequence
    // caused.
    Take();
    const engine::CoroutineId id = r.StartCoroutine(Steps(&r, {engine::NextFrame(), engine::NextFrame()}));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(Take(), Events{"r.step 0"});
    Frames(1);
    EXPECT_EQ(Take({"step 1", "step 2"}), Events{"r.step 1"});
    // Three frames bring only one more note, because the sequence returns after its second wait.
    Frames(3);
    EXPECT_EQ(Take({"step 1", "step 2"}), Events{"r.step 2"});
}

TEST_F(Coroutine, WaitBegunInsideAFrameEndsInALaterOne) {
    Recorder& r = Make("r");
    Frames(1);
    r.On("Update", [started = false](Recorder& self) mutable {
        // The exchange yields the old value, false on the first Update and true from then on, so
        // only one sequence is started.
        if (std::exchange(started, true)) return;
        // The condition is true from the start, yet the wait must still last until the next frame
        // instead of falling through in the frame that began it.
        self.StartCoroutine(Steps(&self, {engine::NextFrame(), engine::WaitUntil([] { return true; })}));
    });
    Take();
    Frames(1);
    EXPECT_EQ(Take({"Update", "step 0", "step 1", "step 2"}), (Events{"r.Update", "r.step 0"}));
    Frames(1);
    EXPECT_EQ(Take({"Update", "step 0", "step 1", "step 2"}), (Events{"r.Update", "r.step 1"}));
    Frames(1);
    EXPECT_EQ(Take({"Update", "step 0", "step 1", "step 2"}), (Events{"r.Update", "r.step 2"}));
}

TEST_F(Coroutine, EachWaitEndsAtItsMoment) {
    bool ready = false;
    struct Case {
        std::string name;
        Awaiter wait;
        double frameSeconds;
        int frame;
    };
    const std::vector<Case> cases = {
        {"next frame", engine::NextFrame(), 0.1, 1},
        {"game seconds", engine::WaitForSeconds(0.5), 0.1, 5},
        {"real seconds", engine::WaitForSecondsRealtime(0.5), 0.1, 5},
        {"one second at 60 fps", engine::WaitForSeconds(1.0), 1.0 / 60.0, 60},
        {"until", engine::WaitUntil([&ready] { return ready; }), 0.1, 3},  // ready from the third Update on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& r = Make("r");
        Frames(1);
        int updates = 0;
        ready = false;
        // The hook refers to locals of this round. It stays valid because the recorder is
        // destroyed and its last frame run before they go out of scope.
        r.On("Update", [&](Recorder&) { ready = ++updates >= 3; });
        r.StartCoroutine(Steps(&r, {c.wait}));
        // Running twice the expected frames lets a late resume show its real frame number instead
        // of 0. With 0.1 s frames, half a second must end in frame 5.
        EXPECT_EQ(FrameOf("r.step 1", c.frame * 2, c.frameSeconds), c.frame);
        world.Destroy(r.gameObject());
        Frames(1);
        Take();
    }
}

TEST_F(Coroutine, FixedStepWaitResumesInsideThePhysicsStep) {
    Recorder& r = Make("r");
    Frames(1, 0.02);
    r.StartCoroutine(Steps(&r, {engine::WaitForFixedUpdate()}));
    Take();
    Frames(1, 0.02);
    // The resume falls between FixedUpdate and Update, so it belongs to the physics step and not
    // to the later point where ordinary waits end.
    EXPECT_EQ(Take({"FixedUpdate", "step 1", "Update"}), (Events{"r.FixedUpdate", "r.step 1", "r.Update"}));
}

// Each case does one thing to a ticking sequence's owner after two ticks.
TEST_F(Coroutine, StopsWhenTheObjectGoesAwayButNotWhenOnlyTheBehaviourIsDisabled) {
    struct Case {
        std::string name;
        std::function<void(Recorder&)> act;
        std::function<void(Recorder&)> undo;  // for the cases where it can come back
        bool keepsTicking;
    };
    const std::vector<Case> cases = {
        {"behaviour disabled", [](Recorder& r) { r.SetEnabled(false); }, [](Recorder& r) { r.SetEnabled(true); },
         true},
        {"object deactivated", [](Recorder& r) { r.gameObject().SetActive(false); },
         [](Recorder& r) { r.gameObject().SetActive(true); }, false},
        {"parent deactivated", [](Recorder& r) { r.transform().parent()->gameObject().SetActive(false); },
         [](Recorder& r) { r.transform().parent()->gameObject().SetActive(true); }, false},
        {"object destroyed", [this](Recorder& r) { world.Destroy(r.gameObject()); }, nullptr, false},
        {"behaviour destroyed", [this](Recorder& r) { world.Destroy(r); }, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& parent = world.CreateObject("parent");
        // The recorder sits under a parent in every case, so that the case which deactivates the
        // parent has one to reach.
        Recorder& r = Make("r", &parent.transform());
        r.StartCoroutine(Ticker(&r, "tick"));
        Frames(2);
        ASSERT_EQ(Count("r.tick"), 2u);
        Take();

        c.act(r);
        Frames(3);
        if (c.undo) {
            c.undo(r);
            Frames(3);
        }
        // A disabled behaviour ticks through both runs, 3 + 3 = 6. Deactivation stops the sequence
        // at once and reactivation does not revive it, hence 0. A destroyed owner still gets the
        // tick of the frame in which the destroy was asked for.
        const std::size_t after = c.keepsTicking ? 6u : (c.undo ? 0u : 1u);  // a destroy waits for the frame's end
        EXPECT_EQ(Count("r.tick"), after);
        // Takes the recorder along where it still exists, and also clears the parent left over by
        // the destroy cases.
        world.Destroy(parent);
        Frames(1);
        Take();
    }
}

TEST_F(Coroutine, StopsByNameByIdOrAll) {
    Recorder& r = Make("r");
    Take();
    r.StartCoroutine("a", Ticker(&r, "a1"));
    // A name may be used twice; the second start does not replace the first.
    r.StartCoroutine("a", Ticker(&r, "a2"));
    r.StartCoroutine("b", Ticker(&r, "b"));
    const engine::CoroutineId unnamed = r.StartCoroutine(Ticker(&r, "c"));
    r.StartCoroutine(Ticker(&r, "d"));
    Frames(1);
    EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.a1", "r.a2", "r.b", "r.c", "r.d", "r.LateUpdate"}));

    // Stops both sequences called "a", while the id picks out a single one and leaves the other
    // unnamed sequence running.
    r.StopCoroutine("a");
    r.StopCoroutine(unnamed);
    Frames(1);
    EXPECT_EQ(Take({"a1", "a2", "b", "c", "d"}), (Events{"r.b", "r.d"}));

    r.StopAllCoroutines();
    Frames(2);
    EXPECT_EQ(Take({"a1", "a2", "b", "c", "d"}), Events{});
}

engine::Coroutine StopsItself(Recorder* self, bool beforeFirstWait, std::function<void(Recorder&)> stop) {
    // Without this wait the body runs inside StartCoroutine, so the stop arrives before the
    // starter has even got its id back.
    if (!beforeFirstWait) co_await engine::NextFrame();
    self->Note("stopping");
    stop(*self);
    // A stop cannot cut short code that is already running, so this note must still appear. The
    // next wait is where the sequence ends.
    self->Note("after stop");
    co_await engine::NextFrame();
    self->Note("resumed");
}

TEST_F(Coroutine, StoppingItselfEndsAtTheNextWait) {
    const std::vector<std::pair<std::string, std::function<void(Recorder&)>>> stops = {
        {"by name", [](Recorder& r) { r.StopCoroutine("self"); }},
        {"all", [](Recorder& r) { r.StopAllCoroutines(); }},
        {"deactivating its object", [](Recorder& r) { r.gameObject().SetActive(false); }},
    };
    for (const bool beforeFirstWait : {false, true}) {
        for (const auto& [name, stop] : stops) {
            SCOPED_TRACE(name + (beforeFirstWait ? " before the first wait" : " after the first wait"));
            Recorder& r = Make("r");
            // The name has to match the one used by the first stop action, which finds the
            // sequence by it.
            r.StartCoroutine("self", StopsItself(&r, beforeFirstWait, stop));
            Frames(4);
            EXPECT_EQ(Take({"stopping", "after stop", "resumed"}), (Events{"r.stopping", "r.after stop"}));
            world.Destroy(r.gameObject());
            Frames(1);
            Take();
        }
    }
}

engine::Coroutine FailsAfterOneFrame(Recorder* self, bool nullRef) {
    self->Note("step 0");
    co_await engine::NextFrame();
    if (nullRef) {
        const engine::Ref<engine::GameObject> missing;
        // Using an empty reference throws instead of crashing, so it ends the sequence just like
        // the explicit exception does.
        missing->SetActive(false);
    } else {
        throw std::runtime_error("broken sequence");
    }
    self->Note("unreachable");
    co_await engine::NextFrame();
    self->Note("resumed");
}

TEST_F(Coroutine, ThrowingSequenceEndsAndIsLogged) {
    for (const bool nullRef : {false, true}) {
        SCOPED_TRACE(nullRef ? "null reference" : "exception");
        // A capture for each round keeps the error count at one per case.
        const engine::LogCapture caseLog;
        Recorder& r = Make("failing");
        r.StartCoroutine("bad", FailsAfterOneFrame(&r, nullRef));
        r.StartCoroutine("good", Ticker(&r, "tick"));
        Frames(3);
        EXPECT_EQ(Count("failing.unreachable") + Count("failing.resumed"), 0u);
        // The failure comes in the first of three frames, so three ticks and three Updates show
        // that neither the other sequence nor the behaviour lost a frame.
        EXPECT_EQ(Count("failing.tick"), 3u);
        EXPECT_EQ(Count("failing.Update"), 3u);
        ASSERT_EQ(caseLog.errors().size(), 1u);
        EXPECT_NE(caseLog.errors()[0].find("failing"), std::string::npos);
        EXPECT_NE(caseLog.errors()[0].find(nullRef ? "null reference" : "broken sequence"), std::string::npos);
        world.Destroy(r.gameObject());
        Frames(1);
        Take();
    }
}

TEST_F(Coroutine, CannotStartOnAnInactiveObject) {
    Recorder& r = Make("sleeper");
    r.gameObject().SetActive(false);
    Take();
    // An id of 0 means nothing was started. The empty event list below adds that the body did not
    // run even up to its first wait, or "step 0" would be there.
    EXPECT_EQ(r.StartCoroutine(Steps(&r, {engine::NextFrame()})), 0u);
    Frames(2);
    EXPECT_EQ(Take(), Events{});
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find("sleeper"), std::string::npos);
}

}  // namespace
