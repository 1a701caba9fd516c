#include "game/runner/KeyboardControls.h"

#include "engine/input/Input.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"

using engine::Key;

namespace {

// One command per frame when an arrow and its letter go down together.
bool Pressed(Key arrow, Key letter) { return engine::Input::GetKeyDown(arrow) || engine::Input::GetKeyDown(letter); }

}  // namespace

void KeyboardControls::Update() {
    // Keys act only on the run screen, so keys pressed in the menus never reach the runner.
    const engine::Ref<GameManager> manager = GameManager::Instance();
    if (manager->currentState != GameManager::GameState::HUDController) return;
    // Nor during the tutorial's rewind, like touches.
    if (rewind_.rewinding()) return;

    // Space is the double tap on the touch recogniser's terms: it needs no finished tutorial.
    if (engine::Input::GetKeyDown(Key::Space) && !PlayerPowerManager::instance->isUnicornRunPower &&
        Game::gameState != Game::GameState::GameOver) {
        manager->UnicornActiveOnDoubleTap();
    }

    // Like the pointer's swipes, the keys steer only while the run is being played.
    if (Game::gameState != Game::GameState::Playing) return;
    const engine::Ref<PlayerScript> runner = PlayerScript::instance;
    if (Pressed(Key::Up, Key::W)) runner->UpSwiped();
    if (Pressed(Key::Down, Key::S)) runner->DownSwiped();
    if (Pressed(Key::Left, Key::A)) runner->LeftSwiped();
    if (Pressed(Key::Right, Key::D)) runner->RightSwiped();
}
