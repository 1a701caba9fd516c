/*
 * One test records a whole frame from start to finish and compares it with the full expected list,
 * then does the same for the next frame. Recorders note their callbacks, a probe notes the
 * engine's calls to its systems, and sequences and a delayed call fill the points in between. All
 * of them write to one list, so their relative order is what gets checked.
 */
#include <memory>
#include <string>

#include "tests/engine/core/EngineTest.h"

namespace {

using coretest::EngineTest;
using coretest::Events;
using coretest::Recorder;

class EngineFrame : public EngineTest {};

// Stands in for input, physics and rendering.
class SystemProbe : public engine::EngineSystem {
public:
    // The engine owns the probe, and the fixture's list outlives the engine, so holding a
    // reference is enough.
    explicit SystemProbe(Events& events) : events_(events) {}
    void BeginFrame() override { events_.push_back("system.BeginFrame"); }
    void PhysicsStep(float fixedDeltaTime) override {
        // Adding a half rounds to the nearest millisecond. Without it, a float just below 0.02
        // would be cut to 19.
        events_.push_back("system.PhysicsStep " + std::to_string(static_cast<int>(fixedDeltaTime * 1000 + 0.5f)) + "ms");
    }
    void Render() override { events_.push_back("system.Render"); }

private:
    Events& events_;
};

engine::Coroutine NoteAfter(Recorder* self, decltype(engine::NextFrame()) wait, std::string what) {
    co_await wait;
    self->Note(what);
}

TEST_F(EngineFrame, PhasesRunInOrder) {
    world.AddSystem(std::make_unique<SystemProbe>(events));
    // The builder only runs when the scene is swapped in, so its note marks that moment and not
    // the LoadScene call.
    world.RegisterScene("next", [this](engine::Engine& e) {
        events.push_back("scene.build");
        e.CreateObject("newcomer").AddComponent<Recorder>(events);
    });
    Recorder& a = Make("a");
    Recorder& doomed = Make("doomed");
    a.StartCoroutine(NoteAfter(&a, engine::WaitForFixedUpdate(), "fixed wait"));
    a.StartCoroutine(NoteAfter(&a, engine::NextFrame(), "frame wait"));
    // A delay of zero does not call at once; it falls due in the next frame, after the Updates.
    a.Invoke(&Recorder::Ping, 0.0f);
    a.On("Update", [this, &doomed](Recorder&) {
        // Both requests are made in the middle of the frame, yet they take effect only after
        // Render, first the destroy and then the scene change.
        world.Destroy(doomed.gameObject());
        world.LoadScene("next");
    });
    Take();

    // A frame of 0.02 s holds exactly one physics step, which keeps the list free of repeats.
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Events{
                          "system.BeginFrame",
                          "a.Start",
                          "doomed.Start",
                          "a.FixedUpdate",
                          "doomed.FixedUpdate",
                          "system.PhysicsStep 20ms",
                          "a.fixed wait",
                          "a.Update",
                          "doomed.Update",
                          "a.Ping",
                          "a.frame wait",
                          "a.LateUpdate",
                          "doomed.LateUpdate",
                          "system.Render",
                          "doomed.OnDisable",
                          "doomed.OnDestroy",
                          "a.OnDisable",
                          "a.OnDestroy",
                          "scene.build",
                          "newcomer.Awake",
                          "newcomer.OnEnable",
                      }));
    EXPECT_EQ(world.activeSceneName(), "next");

    // The newcomer woke during the swap but gets its Start only here, at the head of its first
    // full frame.
    Frames(1, 0.02);
    EXPECT_EQ(Take(), (Events{"system.BeginFrame", "newcomer.Start", "newcomer.FixedUpdate", "system.PhysicsStep 20ms",
                              "newcomer.Update", "newcomer.LateUpdate", "system.Render"}));
}

}  // namespace
