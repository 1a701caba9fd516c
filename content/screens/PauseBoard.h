#pragma once

class HudController;

namespace content {

// Brings the pause board in behind the HUD's pause card, in front of the main camera.
// Builds the PauseScreenScript behaviour (game/screens/run/PauseScreenScript.h).
void OpenPauseBoard();

// The pause card's buttons: through the board while it is up, else straight to the HUD.
void PauseResume(HudController& hud);
void PauseRestart(HudController& hud);
void PauseHome(HudController& hud);

}  // namespace content
