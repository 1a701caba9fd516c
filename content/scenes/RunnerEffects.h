#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Tween.h"

class PlayerScript;

namespace content {

// A puff of dust that swells outwards and sinks away each time its object is switched on,
// then switches it off again.
class DustPuff : public engine::Tween {
public:
    glm::vec3 outwards{0.0f};  // where it drifts to, from where it starts
    float growTo = 2.5f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Apply(float eased) override;

private:
    glm::vec3 start_{0.0f};
    glm::vec3 size_{1.0f};
};

// Answers the runner's actions with effects that only show, never touching the run: dust
// where it lands or changes lanes, speed lines while the jetpack flies or the unicorn runs,
// a trail behind the jetpack and a short shake of the camera on a crash. With reduced
// motion none of them plays. It runs after the camera has followed the runner, so the
// shake moves the camera from where the follow put it.
class RunnerEffects : public engine::Behaviour {
public:
    engine::Ref<PlayerScript> runner;
    engine::Ref<engine::GameObject> dust;        // a ring of DustPuffs, placed at the feet
    engine::Ref<engine::GameObject> speedLines;  // follows the camera
    engine::Ref<engine::GameObject> trail;       // on the runner
    engine::Ref<engine::Transform> camera;
    float shakeSeconds = 0.3f;
    float shakeSize = 0.35f;  // units

    bool shaking() const { return shakeLeft_ > 0.0f; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Dust();
    static bool ReducedMotion();

    bool wasGrounded_ = true;
    int lastLane_ = 1;
    float shakeLeft_ = 0.0f;
};

// The effect objects around the runner and camera, and the behaviour that plays them.
void BuildRunnerEffects(engine::Engine& engine, PlayerScript& runner, engine::GameObject& camera);

}  // namespace content
