#pragma once

#include "engine/ui/UiGeometry.h"

namespace engine {

// A component that places rects below its object (a layout group, a slider's fill) each
// layout, after its own rect is known and before its children are laid out.
class RectDriver {
public:
    virtual ~RectDriver() = default;
    // `own` is the object's rect in its own local space.
    virtual void DriveRects(const UiRect& own) = 0;
};

}  // namespace engine
