#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>

#include "app/RunnerSwipe.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace app {

// How a person plays, for balancing the track: the defaults are a typical player's.
struct HumanTraits {
    float reactionLeast = 0.45f;  // seconds from seeing a hurdle drawn to knowing it
    float reactionMost = 0.9f;
    float reactionMostLikely = 0.6f;
    float wrongGesture = 0.03f;  // share of gestures that go the wrong way
    float missedGesture = 0.02f;  // share of gestures that do nothing
    float swipeSeconds = 0.08f;  // from deciding to the finger passing the threshold
    float betweenSwipes = 0.2f;  // the least time from one gesture to the next
};

// A person's draws of reaction time and mistakes, repeatable for a seed and apart from the
// game's own random source, so the track is the same as the perfect player's.
class HumanDraws {
public:
    HumanDraws(const HumanTraits& traits, std::uint64_t seed) : traits_(traits), draws_(seed) {}

    const HumanTraits& traits() const { return traits_; }
    float Reaction();
    // The gesture a person makes meaning `meant`: mostly that, sometimes another, sometimes none.
    std::optional<RunnerSwipe> Made(RunnerSwipe meant);
    // Whether the last draw of Made was a mistake.
    bool mistaken() const { return mistaken_; }

private:
    HumanTraits traits_;
    std::mt19937_64 draws_;
    bool mistaken_ = false;
};

// What a person knows of the track: a collider once what draws it has been on screen for a
// reaction time. A collider that leaves the screen is forgotten (pooled hurdles come back).
class HumanSight {
public:
    explicit HumanSight(HumanDraws& draws) : draws_(draws) {}

    // Forgets what was not looked at since the last call.
    void NextFrame();
    bool Knows(engine::Collider& collider, float now);

private:
    struct Seen {
        engine::Ref<engine::Collider> collider;
        float since = 0.0f;
        float reaction = 0.0f;
        bool lookedAt = false;
    };
    HumanDraws& draws_;
    std::map<const engine::Collider*, Seen> seen_;
};

// A person's hand: a gesture lands a swipe's time after it is decided, never sooner than
// the least time after the last one; one made wrong or not at all is noticed only after a
// reaction time, and nothing else is decided meanwhile.
class HumanHand {
public:
    explicit HumanHand(HumanDraws& draws) : draws_(draws) {}

    // Whether the hand is free to take a decision now.
    bool Free(float now) const;
    // Takes a decision; call only while Free.
    void Decide(RunnerSwipe meant, bool needed, float now);
    struct Landed {
        RunnerSwipe gesture;
        bool needed;
    };
    // The gesture whose time has come, once.
    std::optional<Landed> Due(float now);

private:
    HumanDraws& draws_;
    std::optional<Landed> moving_;
    float landsAt_ = 0.0f;
    float busyUntil_ = -1.0f;
};

}  // namespace app
