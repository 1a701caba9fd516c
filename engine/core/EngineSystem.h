#pragma once

namespace engine {

// A part of the engine that takes its turn in the frame (physics, input, audio, rendering).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void PhysicsStep(float fixedDeltaTime) { (void)fixedDeltaTime; }
    virtual void Render() {}
};

}  // namespace engine
