#pragma once

namespace engine {
class Engine;
}


namespace content {

// Registers every scene of the game ("Boot", "Game") and the execution order of the classes
// whose starts depend on each other.
void RegisterScenes(engine::Engine& engine);

void BuildGameScene(engine::Engine& engine);
// The start: the consent popup and screen, then the loading bar that leads to "Game".
void BuildBootScene(engine::Engine& engine);

// What the main menu's play does: the track starts, the runner shows and the run's screen
// opens with its countdown.
void StartRun();

// Call right after the game scene is built: its run starts as soon as the scene has started,
// as if play had been pressed on the main menu.
void PlayAtOnce(engine::Engine& engine);

}  // namespace content
