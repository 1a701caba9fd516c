#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

// Lights a model up without hiding it: while bright, every renderer below draws a flat copy
// of its own material, whitened, so the model stays in sight and still reads as itself.
class BrightFlash : public engine::Behaviour {
public:
    // The share of white mixed into each colour while bright.
    static constexpr float kWhiten = 0.6f;

    void SetBright(bool bright);
    bool bright() const { return bright_; }

protected:
    bool NeedsFrameCallbacks() const override { return false; }

private:
    struct Swap {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::MaterialPtr own;
        engine::MaterialPtr lit;  // the bright copy, shared by renderers of one material
    };
    void Collect(engine::GameObject& object);
    std::vector<Swap> swaps_;
    bool bright_ = false;
};
