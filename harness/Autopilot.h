#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/Options.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "harness/HumanPlayer.h"
#include "harness/PacingLog.h"

namespace engine {
class Engine;
}

class GameManager;
class PlayerScript;

namespace app {

struct JumpWindow;
struct RunnerView;

// What the autopilot did over the whole program run.
struct AutopilotStats {
    int laneChanges = 0;     // lane changes the runner took
    int jumps = 0;           // jumps the runner took
    int rolls = 0;           // rolls the runner started, also those that drop it from the air
    int threatsSeen = 0;     // hurdles that came into view ahead
    int threatsTouched = 0;  // hurdles the runner's collider ran into where a hit counts
};

// One lane of the track ahead, as its colliders show it. Distances are along z.
struct LaneView {
    enum class Pass { Dodge, Jump, Roll };
    struct Hurdle {
        float near = 0.0f;
        float far = 0.0f;
        float top = 0.0f;
        Pass pass = Pass::Dodge;
    };
    // Solid tops a runner can run along: train roofs, and ramps up to them.
    struct Deck {
        float near = 0.0f;
        float far = 0.0f;
        float top = 0.0f;
        bool fromRamp = false;  // its near end is the foot of a ramp
    };
    std::vector<Hurdle> hurdles;  // by near end
    std::vector<Deck> decks;      // joined where they touch, by near end
    float goodies = 0.0f;         // coins and pickups ahead, pickups weighing more
};

// Reads the three lanes ahead of the runner out of the physics world.
class TrackAhead {
public:
    // What a player that sees only part of the track knows of; everything when unset.
    std::function<bool(engine::Collider&)> knows;

    // Colliders whose middle lies within half a lane of a lane's middle belong to it; coins
    // and pickups count only below the ceiling and ahead of the runner.
    void Read(engine::PhysicsWorld& world, const std::array<float, 3>& lanes, const engine::Bounds& area,
              float runnerZ, float goodieCeiling);
    const LaneView& lane(int index) const { return lanes_.at(static_cast<std::size_t>(index)); }
    // The hurdles in view, for counting the new ones.
    const std::vector<engine::Collider*>& hurdles() const { return hurdleColliders_; }

private:
    std::array<LaneView, 3> lanes_;
    std::vector<engine::Collider*> found_;
    std::vector<engine::Collider*> hurdleColliders_;
};

// Tells which colliders of a frame were not there the frame before.
class Arrivals {
public:
    std::vector<engine::Collider*> Next(const std::vector<engine::Collider*>& now);

private:
    std::vector<engine::Ref<engine::Collider>> last_;
};

// A player for tests and demos: while a run is played it reads the lanes ahead through the
// physics world and swipes like a person would, to dodge trains, jump small barricades, roll
// under large ones, run up ramps onto roofs and collect coins and pickups. It presses nothing
// in the menus. Kept across scene loads, so it plays every run of the program.
class Autopilot : public engine::Behaviour {
public:
    // Test switch: it watches and counts but never swipes, to show what a runner left alone
    // runs into.
    bool idle = false;

    // Plays as a person would: it knows a hurdle only a reaction time after it is drawn on
    // screen, and its gestures take time and now and then go wrong.
    void PlayAsPerson(const HumanTraits& traits, std::uint64_t seed);

    const AutopilotStats& stats() const { return stats_; }
    const PacingLog& pacing() const { return pacing_; }

protected:
    void Update() override;

private:
    RunnerView Look(PlayerScript& script, const GameManager& manager) const;
    void CountTouches(engine::PhysicsWorld& world, const PlayerScript& runner);
    void Steer(const RunnerView& runner);
    void JumpOrDrop(const RunnerView& runner);
    void RollUnder(const RunnerView& runner);
    std::optional<JumpWindow> Climb(const RunnerView& runner) const;
    void Swipe(const RunnerView& runner, int step, bool needed);
    void Jump(const RunnerView& runner);
    void SlideDown(const RunnerView& runner);
    void Ask(PlayerScript& script, RunnerSwipe gesture, bool needed);
    void Perform(PlayerScript& script, RunnerSwipe gesture, bool needed);

    struct Person {
        Person(const HumanTraits& traits, std::uint64_t seed) : draws(traits, seed) {}
        HumanDraws draws;
        HumanSight sight{draws};
        HumanHand hand{draws};
    };

    AutopilotStats stats_;
    PacingLog pacing_;
    std::unique_ptr<Person> person_;
    float clock_ = 0.0f;  // real seconds of play
    TrackAhead track_;
    Arrivals sighted_;
    Arrivals touched_;
    std::vector<engine::Collider*> touching_;
    int groundedFrames_ = 0;
    float lastBottom_ = 0.0f;
};

// Puts an autopilot on an object of its own that is kept across scene loads, idle or playing
// as a person as the options say.
Autopilot& AddAutopilot(engine::Engine& engine, const Options& options);

// The report's "autopilot" entry: lane_changes, jumps, rolls, threats_seen, threats_touched;
// null when no autopilot plays.
nlohmann::json AutopilotReport(const engine::Engine& engine);
// The report's "pacing" entry (see PacingLog::Report); null when no autopilot plays.
nlohmann::json PacingReport(const engine::Engine& engine);

}  // namespace app
