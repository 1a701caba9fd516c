#pragma once

namespace engine {
class Engine;
}


namespace content {

// The line that tells the player no video is ready, high over every screen of the game scene.
void BuildVideoNotice(engine::Engine& engine);

}  // namespace content
