/*
 * Switches the patch's renderer by the controller's grounded state each frame.
 */
#include "game/runner/GroundShadow.h"

void GroundShadow::LateUpdate() {
    if (controller && patch) patch->SetEnabled(controller->isGrounded());
}
