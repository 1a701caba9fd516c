#pragma once

namespace engine {
class Engine;
}


namespace content {

// The line that tells the player progress cannot be saved right now, over every screen and
// kept across loads; building it again finds the one there and goes.
void BuildSaveProblemNotice(engine::Engine& engine);

}  // namespace content
