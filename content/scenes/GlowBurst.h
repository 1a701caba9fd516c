#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/ui/Tween.h"

namespace content {

// A glow that shows for a moment each time its object is switched on: it fades out over
// its duration and switches its object off again, as a burst of light does, instead of
// staying on around the runner for the rest of the run.
class GlowBurst : public engine::Tween {
public:
    engine::MaterialPtr glow;  // its own, not shared with anything else
    float alpha = 0.35f;       // at the start

protected:
    void Awake() override;
    void OnEnable() override;
    void Apply(float eased) override;
};

}  // namespace content
