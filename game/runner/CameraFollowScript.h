#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// The run's camera: it keeps its distance behind the runner, eases sideways after lane
// changes and barely follows jumps, so the track stays steady on screen. It settles back
// to the ground at a capped speed after a landing or a jetpack flight. Wherever the easing
// would take it, it keeps the whole runner between the HUD's bands and stays out of hurdles.
class CameraFollowScript : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float horizontalSpeed = 2.0f;
    float baseHeight = 0.0f;
    engine::Ref<engine::Transform> lerpHeight;
    engine::Ref<engine::Transform> lerpBase;

    // Shares of the screen's height from the bottom. Below the feet line lie the tutorial's
    // pictures, the notices and the banner; above the head line the counters and the word.
    float lowestFeetOnScreen = 0.22f;
    float highestHeadOnScreen = 0.72f;
    float runnerHeight = 2.1f;  // feet to the top of the head, running upright
    // Kept between the camera and a hurdle's box: well over the near clip plane, so no face
    // of the hurdle fills the picture.
    float hurdleClearance = 0.8f;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    float KeptInFrame(float cameraY, const glm::vec3& runner, float cameraZ) const;
    float AboveHurdles(const glm::vec3& camera) const;

    float distance = 0.0f;
    float height = 0.0f;
    float currentHeight = 0.0f;
    float currentXPos = 0.0f;
    float currentBaseHeight = 0.0f;
};
