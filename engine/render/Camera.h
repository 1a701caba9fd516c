#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// A view into the scene. The main camera is the first enabled camera on an active
// object tagged "MainCamera".
class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // one bit per layer

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    static Ref<Camera> main();

protected:
    bool NeedsFrameCallbacks() const override { return false; }
};

}  // namespace engine
