/*
 * Takes x and z from the target in the late update.
 */
#include "game/runner/FollowPlayer.h"

void FollowPlayer::LateUpdate() {
    const glm::vec3 followed = target->position();
    transform().SetPosition({followed.x, transform().position().y, followed.z});
}
