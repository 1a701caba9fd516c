/*
 * Checks the engine's clocks against frames of chosen length. Real frame time is first limited to
 * between 0 and a third of a second and drives the unscaled clock; multiplied by the time scale it
 * drives game time, which in turn pays for fixed steps of 0.02 s. Waits and delayed calls follow
 * one clock or the other, which shows when the scale is 0.
 */
#include <string>
#include <vector>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;

class Time : public EngineTest {};

// The text is taken by value because the coroutine outlives the call: its frame keeps the copy
// until the wait ends.
engine::Coroutine NoteAfter(Recorder* self, decltype(engine::NextFrame()) wait, std::string what) {
    co_await wait;
    self->Note(what);
}

TEST_F(Time, ClocksFollowTheFrameTimeAndTheScale) {
    struct Case {
        double frameSeconds;
        float timeScale;
    };
    for (const Case c : {Case{0.1, 1.0f}, Case{0.1, 0.5f}, Case{1.0 / 60.0, 2.0f}, Case{0.05, 0.0f}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        Recorder& r = Make("clock");
        // The cases share one world, so each clock is measured from where it stood before this
        // case.
        const float time0 = engine::Time::time();
        const float unscaled0 = engine::Time::unscaledTime();
        const auto frame0 = engine::Time::frameCount();
        std::vector<float> seen;
        r.On("Update", [&seen](Recorder&) {
            // Each Update overwrites this, so it ends up describing the last of the 10 frames.
            seen = {engine::Time::time(), engine::Time::deltaTime(), engine::Time::unscaledTime(),
                    engine::Time::unscaledDeltaTime()};
        });
        Frames(10, c.frameSeconds);
        const auto real = static_cast<float>(c.frameSeconds);
        ASSERT_EQ(seen.size(), 4u);
        EXPECT_NEAR(seen[0] - time0, 10 * real * c.timeScale, 1e-5);
        EXPECT_FLOAT_EQ(seen[1], real * c.timeScale);
        EXPECT_NEAR(seen[2] - unscaled0, 10 * real, 1e-5);
        EXPECT_FLOAT_EQ(seen[3], real);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
        EXPECT_EQ(engine::Time::frameCount() - frame0, 10u);
        // The handler writes to seen, which dies with this pass, so the object must go first. The
        // frame after Destroy is what removes it.
        world.Destroy(r.gameObject());
        Frames(1);
    }
    engine::Time::SetTimeScale(-1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(Time, PhysicsStepsAtTheFixedRateOfScaledTime) {
    struct Case {
        double frameSeconds;
        double timeScale;
        int frames;
        std::size_t steps;
    };
    // Steps are frames * seconds * scale / 0.02: 60 frames of 1/60 s give 50, and 10 of 0.02 s at
    // half speed give 5.
    const std::vector<Case> cases = {
        {0.02, 1.0, 10, 10}, {1.0 / 60.0, 1.0, 60, 50}, {0.02, 0.5, 10, 5},
        {0.02, 2.0, 10, 20}, {0.1, 0.0, 10, 0},         {0.005, 1.0, 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameSeconds) + " s frames at scale " + std::to_string(c.timeScale));
        // Started and settled first so the steps of its first frame are not missed.
        Recorder& r = Make("body");
        world.time().timeScale = 1.0;
        Frames(1, 0.02);
        world.time().timeScale = c.timeScale;
        std::vector<float> stepTimes;
        // Inside FixedUpdate deltaTime reads the step length, whatever the frame length or scale.
        r.On("FixedUpdate", [&stepTimes](Recorder&) { stepTimes.push_back(engine::Time::deltaTime()); });
        Frames(c.frames, c.frameSeconds);
        EXPECT_EQ(stepTimes.size(), c.steps);
        for (const float dt : stepTimes) EXPECT_FLOAT_EQ(dt, 0.02f);
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        world.Destroy(r.gameObject());
        Frames(1, 0.02);
    }
}

TEST_F(Time, ZeroScaleFreezesGameTimeButNotRealTime) {
    Recorder& r = Make("r");
    Frames(1, 0.02);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.1);  // real time runs a second ahead of game time from here
    Take();
    r.StartCoroutine(NoteAfter(&r, engine::WaitForSeconds(0.3), "game wait over"));
    r.StartCoroutine(NoteAfter(&r, engine::WaitForSecondsRealtime(0.3), "real wait over"));
    r.StartCoroutine(NoteAfter(&r, engine::WaitForFixedUpdate(), "fixed wait over"));
    r.StartCoroutine(NoteAfter(&r, engine::NextFrame(), "next frame"));
    r.Invoke(&Recorder::Ping, 0.3f);
    const double before = world.time().time;

    Frames(2, 0.1);
    // Only 0.2 s of the 0.3 s real wait has passed. This also drops the Updates so far, so the
    // count below covers just the next 28 frames.
    EXPECT_EQ(Take({"real wait over"}), Events{});
    Frames(28, 0.1);
    EXPECT_EQ(Count("r.Update"), 28u);
    EXPECT_EQ(Take({"game wait over", "real wait over", "fixed wait over", "next frame", "Ping", "FixedUpdate"}),
              (Events{"r.real wait over"}));
    EXPECT_EQ(world.time().time, before);

    engine::Time::SetTimeScale(1.0f);
    // Game time goes on from where it stopped: 0.2 s falls short of 0.3 and the third frame
    // reaches it. Those 0.3 s also make 15 steps.
    Frames(2, 0.1);
    EXPECT_EQ(Count("r.game wait over") + Count("r.Ping"), 0u);
    Frames(1, 0.1);
    EXPECT_EQ(Count("r.game wait over"), 1u);
    EXPECT_EQ(Count("r.fixed wait over"), 1u);
    EXPECT_EQ(Count("r.Ping"), 1u);
    EXPECT_EQ(Count("r.FixedUpdate"), 15u);
}

TEST_F(Time, LongFramesAreCapped) {
    Make("r");
    world.RunFrame(5.0);
    // 0.333 / 0.02 = 16.67, so 16 whole steps.
    EXPECT_EQ(Count("r.FixedUpdate"), 16u);  // a third of a second of steps

    struct Case {
        double realSeconds;
        float frameTime;
    };
    // Above the limit, below it and negative: 5 s counts as 1/3 s, 0.25 s passes unchanged and -1
    // s counts as 0.
    for (const Case c : {Case{5.0, 1.0f / 3.0f}, Case{0.25, 0.25f}, Case{-1.0, 0.0f}}) {
        SCOPED_TRACE(c.realSeconds);
        const double time0 = world.time().time;
        const double unscaled0 = world.time().unscaledTime;
        world.RunFrame(c.realSeconds);
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), c.frameTime);
        EXPECT_FLOAT_EQ(engine::Time::deltaTime(), c.frameTime);
        EXPECT_NEAR(world.time().time - time0, c.frameTime, 1e-6);
        EXPECT_NEAR(world.time().unscaledTime - unscaled0, c.frameTime, 1e-6);
    }
}

}  // namespace
