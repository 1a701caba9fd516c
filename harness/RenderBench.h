#pragma once

#include <cstdint>

#include "engine/render/GlesRenderBackend.h"
#include "engine/window/SdlWindow.h"

namespace engine {
class Engine;
}

namespace app {

// Loads the game scene, lines its track with a few thousand coins and blocks under fog,
// and draws it `frames` times as fast as the machine allows. Prints, as its last line,
// "frame_ms median=M p99=P draw_calls=D"; returns the process exit code.
int RunRenderBench(engine::Engine& engine, engine::SdlWindow& window, engine::GlesRenderBackend& backend,
                   std::uint64_t frames);

}  // namespace app
