#pragma once

#include "engine/render/GlesRenderBackend.h"

namespace engine {
class Engine;
}

namespace app {

// Milliseconds since the kernel started this process, from /proc (to its 10 ms clock ticks);
// negative when that cannot be read.
double MillisecondsSinceProcessStart();

// Called once the first frame is on screen: prints "first_frame_ms=N reload_ms=M", where M is
// a reload of the game scene up to its first drawn frame. Returns the process exit code.
int FinishStartupBench(engine::Engine& engine, engine::GlesRenderBackend& backend);

}  // namespace app
