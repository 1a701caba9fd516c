#pragma once

#include <cstdint>

namespace engine {

// The clock of one engine, advanced by the frame loop.
struct TimeState {
    double time = 0.0;           // scaled seconds since start
    double unscaledTime = 0.0;   // real seconds since start
    double deltaTime = 0.0;      // this frame, scaled
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double timeScale = 1.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;  // deltaTime reads as the fixed step inside FixedUpdate

    // Stops scaled time over the game's head (a full-screen ad): while held, a time scale
    // the game sets is kept aside and only takes effect at the release.
    void Hold();
    void Release();
    bool held() const { return held_; }
    void SetScale(double scale);
    double scale() const { return held_ ? heldScale_ : timeScale; }

    // A long stall (a breakpoint, a dragged window) must not turn into a burst of catch-up steps.
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

private:
    bool held_ = false;
    double heldScale_ = 1.0;
};

// Game code's view of the running engine's clock.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
