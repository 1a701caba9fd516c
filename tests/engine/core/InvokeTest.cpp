/*
 * These tests schedule calls to a recorder's methods and check in which frame they fire, in what
 * order, and what ends them. Delays count in game time, so the expected frame follows from the
 * delay, the frame length and the time scale. Calls fire between Update and LateUpdate and do not
 * depend on the behaviour being enabled or its object active. They end by firing once, by being
 * cancelled or by the destruction of the object.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;

class BehaviourInvoke : public EngineTest {
protected:
    // Frames in which the recorder noted the given callback, counting from 1.
    std::vector<int> FramesWith(const std::string& event, int frames, double seconds) {
        std::vector<int> found;
        for (int frame = 1; frame <= frames; ++frame) {
            // Empties the list so that the count covers this frame alone; whatever was noted
            // earlier is lost to the test.
            events.clear();
            Frames(1, seconds);
            const auto n = Count(event);
            // Adds the frame once for each call, so two calls in one frame show up as a doubled
            // number.
            for (std::size_t i = 0; i < n; ++i) found.push_back(frame);
        }
        return found;
    }
};

TEST_F(BehaviourInvoke, FiresOnceAfterItsDelayInGameTime) {
    struct Case {
        float delay;
        double frameSeconds;
        double timeScale;
        int frame;
    };
    const std::vector<Case> cases = {
        {0.5f, 0.1, 1.0, 5}, {0.0f, 0.1, 1.0, 1}, {1.0f, 1.0 / 60.0, 1.0, 60}, {0.5f, 0.1, 0.5, 10},
        {0.05f, 0.1, 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay) + " s at scale " + std::to_string(c.timeScale));
        // The scale belongs to the shared engine and carries over, so each case sets its own. At
        // 0.5 a 0.1 s frame is worth 0.05 s, and a delay of 0.5 s takes 10 frames.
        world.time().timeScale = c.timeScale;
        Recorder& r = Make("r");
        r.Invoke(&Recorder::Ping, c.delay);
        EXPECT_TRUE(r.IsInvoking(&Recorder::Ping));
        EXPECT_FALSE(r.IsInvoking(&Recorder::Pong));
        // Watching for twice the expected time would also catch a second firing. A delay of 0.05 s
        // ends inside the first 0.1 s frame and fires there.
        EXPECT_EQ(FramesWith("r.Ping", c.frame * 2, c.frameSeconds), std::vector<int>{c.frame});
        EXPECT_FALSE(r.IsInvoking(&Recorder::Ping));
        world.Destroy(r.gameObject());
        Frames(1);
    }
}

TEST_F(BehaviourInvoke, RepeatsEveryIntervalAfterTheFirstDelay) {
    Recorder& r = Make("r");
    r.InvokeRepeating(&Recorder::Ping, 0.2f, 0.3f);
    // The calls fall due at 0.2, 0.5, 0.8 and 1.1 s. The next one, at 1.4 s, lies beyond the
    // twelve frames.
    EXPECT_EQ(FramesWith("r.Ping", 12, 0.1), (std::vector<int>{2, 5, 8, 11}));
    EXPECT_TRUE(r.IsInvoking(&Recorder::Ping));
}

TEST_F(BehaviourInvoke, CallsDueInOneFrameFireInTheOrderTheyFellDue) {
    Recorder& first = Make("first");
    Recorder& second = Make("second");
    first.Invoke(&Recorder::Ping, 0.3f);
    second.Invoke(&Recorder::Ping, 0.1f);
    first.Invoke(&Recorder::Pong, 0.2f);
    // A single long frame makes all three calls due together. They must fire by due time, 0.1, 0.2
    // and 0.3 s, and not by order of request or by owner.
    Frames(1, 0.3);
    EXPECT_EQ(Take({"Ping", "Pong", "Update", "LateUpdate"}),
              (Events{"first.Update", "second.Update", "second.Ping", "first.Pong", "first.Ping", "first.LateUpdate",
                      "second.LateUpdate"}));
}

TEST_F(BehaviourInvoke, CancelStopsOneMethodOrAll) {
    Recorder& r = Make("r");
    r.Invoke(&Recorder::Ping, 0.2f);
    r.Invoke(&Recorder::Pong, 0.2f);
    r.CancelInvoke(&Recorder::Ping);
    EXPECT_FALSE(r.IsInvoking(&Recorder::Ping));
    EXPECT_TRUE(r.IsInvoking(&Recorder::Pong));
    // Runs well past 0.2 s, so a cancelled call that was still pending would have fired by now.
    Frames(5, 0.1);
    EXPECT_EQ(Take({"Ping", "Pong"}), Events{"r.Pong"});

    r.InvokeRepeating(&Recorder::Ping, 0.1f, 0.1f);
    r.Invoke(&Recorder::Pong, 0.1f);
    EXPECT_TRUE(r.IsInvoking());
    r.CancelInvoke();
    EXPECT_FALSE(r.IsInvoking());
    Frames(5, 0.1);
    EXPECT_EQ(Take({"Ping", "Pong"}), Events{});

    // A repeating call may cancel itself from inside.
    r.On("Ping", [](Recorder& self) { self.CancelInvoke(&Recorder::Ping); });
    // The call cancels the very entry that is being fired, so it must not be queued again
    // afterwards. One event in five frames shows this.
    r.InvokeRepeating(&Recorder::Ping, 0.1f, 0.1f);
    Frames(5, 0.1);
    EXPECT_EQ(Take({"Ping"}), Events{"r.Ping"});
}

// Each case makes the behaviour dormant in another way; its calls go on until the object is destroyed.
TEST_F(BehaviourInvoke, FiresWhileDormantAndDiesWithTheObject) {
    struct Case {
        std::string name;
        std::function<engine::GameObject&(Recorder&)> sendToSleep;  // returns the object to destroy
    };
    const std::vector<Case> cases = {
        {"disabled", [](Recorder& r) -> engine::GameObject& {
             r.SetEnabled(false);
             return r.gameObject();
         }},
        {"inactive", [](Recorder& r) -> engine::GameObject& {
             r.gameObject().SetActive(false);
             return r.gameObject();
         }},
        {"under inactive parent", [this](Recorder& r) -> engine::GameObject& {
             // The parent is returned because destroying it takes the recorder along, which tests
             // that calls also die with an ancestor.
             engine::GameObject& parent = world.CreateObject("parent");
             r.transform().SetParent(&parent.transform());
             parent.SetActive(false);
             return parent;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& r = Make("r");
        r.Invoke(&Recorder::Ping, 0.1f);
        r.InvokeRepeating(&Recorder::Pong, 0.1f, 0.1f);
        engine::GameObject& doomed = c.sendToSleep(r);
        // Makes sure that the recorder is really dormant, since an active one would let the case
        // pass without proving anything.
        ASSERT_FALSE(r.isActiveAndEnabled());
        Frames(3, 0.1);
        // Update is in the filter so that its absence is checked too. At 0.1 s both calls are due
        // and fire in the order they were requested, then Pong repeats at 0.2 and 0.3 s.
        EXPECT_EQ(Take({"Ping", "Pong", "Update"}), (Events{"r.Ping", "r.Pong", "r.Pong", "r.Pong"}));

        world.Destroy(doomed);
        Frames(10, 0.1);
        EXPECT_EQ(Take({"Ping", "Pong"}), Events{"r.Pong"});  // the frame of the destroy still runs
    }
}

TEST_F(BehaviourInvoke, ThrowingCallIsLoggedAndOthersStillFire) {
    Recorder& bad = Make("bad");
    Recorder& good = Make("good");
    bad.On("Ping", [](Recorder&) { throw std::runtime_error("delayed failure"); });
    bad.InvokeRepeating(&Recorder::Ping, 0.1f, 0.1f);
    good.Invoke(&Recorder::Pong, 0.1f);
    Frames(3, 0.1);
    // The exception neither holds back the other object's call in the same frame nor ends the
    // repetition, so three frames bring three attempts and three logged errors.
    EXPECT_EQ(Take({"Ping", "Pong"}), (Events{"bad.Ping", "good.Pong", "bad.Ping", "bad.Ping"}));
    ASSERT_EQ(log.errors().size(), 3u);
    // The message must name the object as well as carry the exception's text, so that the log
    // tells whose call failed.
    EXPECT_NE(log.errors()[0].find("bad"), std::string::npos);
    EXPECT_NE(log.errors()[0].find("delayed failure"), std::string::npos);
}

}  // namespace
