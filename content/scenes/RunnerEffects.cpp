/*
 * Shows dust, speed lines, a jetpack trail and a camera shake by watching the runner, which knows
 * nothing of them. BuildRunnerEffects creates the objects and links them to one RunnerEffects
 * behaviour. Its LateUpdate compares the runner with the frame before and switches objects on or
 * off, while a crash arrives as an event from the collision detector. Once switched on, the dust
 * puffs animate themselves and switch themselves off.
 */
#include "content/scenes/RunnerEffects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/track/SceneryMotion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Mesh.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "game/screens/menus/SettingsScreen.h"

namespace content {

// Remembers the resting place and size once, so that each replay starts from them and not from
// where the last one ended. Switching off at the end lets the next switching on trigger OnEnable
// again.
void DustPuff::Awake() {
    start_ = transform().localPosition();
    size_ = transform().localScale();
    onFinished.Add([this] { gameObject().SetActive(false); });
}

// Sampling at 0 first puts the puff back at its start. Otherwise it would keep the last pose,
// shrunk to nothing, until the tween's next step.
void DustPuff::OnEnable() {
    Sample(0.0f);
    PlayForward();
}

void DustPuff::Apply(float eased) {
    transform().SetLocalPosition(start_ + outwards * eased);
    // Swells, then shrinks to nothing at the end.
    const float swell = 1.0f + (growTo - 1.0f) * eased;
    // With growTo at 2.5 the factor is 1 at the start, 1.75 * 0.75 = 1.31 halfway and 2.5 * 0 = 0
    // at the end.
    transform().SetLocalScale(size_ * swell * (1.0f - eased * eased));
}

// Read from the preferences at each use, so a change in the settings takes effect during a run.
bool RunnerEffects::ReducedMotion() { return engine::PlayerPrefs::GetInt(SettingsScreen::kReducedMotionKey) != 0; }

void RunnerEffects::Start() {
    if (runner) {
        // Starts from the runner's present state, so the first LateUpdate does not take it for a
        // landing or a lane change.
        wasGrounded_ = runner->controller && runner->controller->isGrounded();
        lastLane_ = runner->currentLane;
    }
    if (auto contacts = gameObject().engine().FindObjectOfType<PlayerCollisionDetector>()) {
        contacts->hitHurdle.Add([this](const std::string&) {
            // Sets the time and does not add to it, so a second hit during a shake restarts it at
            // full length.
            if (!ReducedMotion()) shakeLeft_ = shakeSeconds;
        });
    }
}

void RunnerEffects::Dust() {
    if (!dust || !runner || ReducedMotion()) return;
    dust->transform().SetPosition(runner->transform().position());
    for (engine::Transform* puff : dust->transform().children()) {
        // Off and then on, because a puff still playing would not get OnEnable from being switched
        // on again. The ring is not a child of the runner, so the dust stays where it was raised.
        puff->gameObject().SetActive(false);
        puff->gameObject().SetActive(true);
    }
}

void RunnerEffects::LateUpdate() {
    if (!runner) return;
    const bool grounded = runner->controller && runner->controller->isGrounded();
    if (grounded && !wasGrounded_) Dust();
    // A lane change in the air raises no dust, and since the lane is still recorded below, it is
    // not made up for later; the landing has its own.
    if (runner->currentLane != lastLane_ && grounded) Dust();
    wasGrounded_ = grounded;
    lastLane_ = runner->currentLane;

    const auto powers = PlayerPowerManager::instance;
    const bool flying = powers && powers->isJetpackEnabled;
    const bool rushing = flying || (powers && powers->isUnicornRunPower);
    const bool calm = ReducedMotion();
    // The state is compared first, so SetActive is called only on a change. Turning reduced motion
    // on in mid-flight hides the lines too.
    if (speedLines && speedLines->activeSelf() != (rushing && !calm)) speedLines->SetActive(rushing && !calm);
    if (trail && trail->activeSelf() != (flying && !calm)) trail->SetActive(flying && !calm);
    if (speedLines && camera) {
        speedLines->transform().SetPosition(camera->position());
        speedLines->transform().SetRotation(camera->rotation());
    }

    if (shakeLeft_ > 0.0f && camera) {
        // Unscaled time lets the shake run out even while game time is slowed or stopped.
        shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::unscaledDeltaTime());
        // A fast wobble that dies away; the same every time, so it draws nothing at random.
        const float t = engine::Time::unscaledTime() * 60.0f;
        // Falls from 1 to 0: with 0.15 of 0.3 seconds left it is 0.5, a swing of at most 0.175
        // units on each axis. The lower bound keeps a zero shakeSeconds from dividing by zero.
        const float fade = shakeLeft_ / std::max(shakeSeconds, 1e-3f);
        // The offset is added to the camera's current position, so it relies on the follow setting
        // that position anew each frame; otherwise the offsets would add up.
        camera->SetPosition(camera->position() + shakeSize * fade * glm::vec3(std::sin(t), std::sin(t * 1.3f + 1.0f), 0.0f));
    }
}

namespace {

engine::MaterialPtr SeeThrough(const char* name, const glm::vec4& colour) {
    auto material = SharedMaterial(name, colour, false);
    material->transparent = true;
    return material;
}

engine::GameObject& DustRing(engine::Engine& engine) {
    engine::GameObject& ring = engine.CreateObject("LandingDust");
    const auto dust = SeeThrough("effect.dust", Rgb(0xA89C88, 0.7f));
    constexpr int kPuffs = 6;
    for (int i = 0; i < kPuffs; ++i) {
        // Six puffs stand 60 degrees apart. The ring itself stays active and only the puffs are
        // switched, as Dust does.
        const float a = 6.2831853f * static_cast<float>(i) / kPuffs;
        const glm::vec3 out(std::cos(a), 0.0f, std::sin(a));
        engine::GameObject& puff = Shape(ring, "Dust", engine::Meshes::Sphere(6, 8), dust, out * 0.4f + glm::vec3(0.0f, 0.2f, 0.0f), glm::vec3(0.4f));
        auto& swell = puff.AddComponent<DustPuff>();
        swell.outwards = out * 1.2f + glm::vec3(0.0f, 0.4f, 0.0f);
        swell.duration = 0.35f;
        swell.ease = engine::Ease::QuadOut;
        puff.SetActive(false);
    }
    return ring;
}

// Thin streaks at the edges of the view that rush past the camera.
engine::GameObject& SpeedLines(engine::Engine& engine) {
    engine::GameObject& lines = engine.CreateObject("SpeedLines");
    const auto streak = SeeThrough("effect.speedline", Rgb(0xFFFFFF, 0.45f));
    constexpr int kLines = 10;
    for (int i = 0; i < kLines; ++i) {
        const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kLines;
        // An ellipse around the middle of a portrait view, clear of the runner.
        const glm::vec3 at(3.2f * std::cos(a), 4.5f * std::sin(a), 28.0f);
        engine::GameObject& line = Shape(lines, "SpeedLine", engine::Meshes::Box(), streak, at, {0.06f, 0.06f, 5.0f});
        auto& rush = line.AddComponent<Drift>();
        rush.travel = {0.0f, 0.0f, -22.0f};
        rush.period = 0.35f;
        // Stepping by 3 gives phases 0, 0.3, 0.6, 0.9, 0.2 and so on, so neighbours do not rush
        // past together. As 3 and 10 share no factor, each line gets its own phase; a count
        // divisible by 3 would repeat them.
        rush.phase = static_cast<float>((i * 3) % kLines) / kLines;
    }
    lines.SetActive(false);
    return lines;
}

engine::GameObject& Trail(engine::GameObject& runner) {
    engine::GameObject& trail = Joint(runner, "JetpackTrail", {0.0f, 1.0f, -0.8f}).gameObject();
    const auto smoke = SeeThrough("effect.trail", Rgb(0xFFFFFF, 0.5f));
    for (int i = 0; i < 5; ++i) {
        engine::GameObject& puff = Shape(trail, "TrailPuff", engine::Meshes::Sphere(6, 8), smoke, glm::vec3(0.0f), glm::vec3(0.5f));
        auto& drift = puff.AddComponent<Drift>();
        drift.travel = {0.0f, -0.5f, -9.0f};
        drift.period = 0.5f;
        // Evenly spread phases, 0 to 0.8, keep the puffs spaced along the trail.
        drift.phase = static_cast<float>(i) / 5.0f;
        drift.growTo = 3.0f;
    }
    trail.SetActive(false);
    return trail;
}

}  // namespace

void BuildRunnerEffects(engine::Engine& engine, PlayerScript& runner, engine::GameObject& camera) {
    auto& effects = engine.CreateObject("RunnerEffects").AddComponent<RunnerEffects>();
    effects.runner = runner;
    effects.camera = camera.transform();
    effects.dust = DustRing(engine);
    effects.speedLines = SpeedLines(engine);
    effects.trail = Trail(runner.gameObject());
}

}  // namespace content
