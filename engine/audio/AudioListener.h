#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears of the scene, usually on the main camera: sounds placed in the world are heard
// from here. The one enabled last is the one that listens.
class AudioListener : public Behaviour {
protected:
    bool NeedsFrameCallbacks() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
