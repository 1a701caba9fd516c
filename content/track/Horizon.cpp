/*
 * Builds one distant backdrop per theme out of simple shapes and shows only the one for the theme
 * being run. BuildHorizon makes a root with a Horizon component, and Backdrop hangs each theme's
 * scenery under it in the root's local space. Horizon moves that root with the main camera, so the
 * scenery keeps its distance, while Drift, Spin and Sway components animate clouds, train and
 * birds inside it. A slot's index in backdrops must equal its Theme value, because LateUpdate
 * compares it with PlatformManager::whichHurdleGenerate.
 */
#include "content/track/Horizon.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/track/Hurdles.h"
#include "content/track/Props.h"
#include "content/track/SceneryMotion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "game/track/PlatformManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::MaterialPtr;

// Inside the fog's far end (210), so the backdrop shows as a hazy outline. Seen from the
// camera it stays low on the horizon, under the even sky at the top of the picture.
constexpr float kFar = 165.0f;

// The theme is part of the material's name because the same part differs in colour between themes:
// "cloud" is 0xFFFFFF for Fernhollow but 0x6A5A58 for Cindervale.
MaterialPtr Far(const char* theme, const char* part, unsigned hex) {
    return SharedMaterial(std::string(theme) + ".far." + part, Rgb(hex));
}

// Peaks or round hills across both sides of the view, of several heights.
void Range(GameObject& at, const engine::MeshPtr& mesh, const MaterialPtr& material, float height, float width) {
    for (int i = 0; i < 9; ++i) {
        // Even i takes negative x and odd i positive, and i / 2 pushes each pair 16 further out: i
        // = 0 and 1 stand at -35 and 35, and i = 8 stands unpaired at -99.
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float out = 35.0f + 16.0f * static_cast<float>(i / 2);
        // The factor cycles through 0.7, 0.85, 1.0 and 1.15, so a height of 28 gives peaks from
        // 19.6 to 32.2.
        const float tall = height * (0.7f + 0.15f * static_cast<float>((i * 5) % 4));
        Shape(at, "Far", mesh, material, {side * out, tall * 0.5f - 2.0f, kFar + 6.0f * static_cast<float>(i % 3)},
              {width, tall, width * 0.6f});
    }
}

// Boxes standing on y 0 at depth 155, 10 nearer than the closest shape of Range, so they rise in
// front of the hills. Heights repeat 10, 18, 26, 14, 22.
void Skyline(GameObject& at, const MaterialPtr& material) {
    for (int i = 0; i < 12; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float height = 10.0f + 4.0f * static_cast<float>((i * 7) % 5);
        Shape(at, "Skyline", engine::Meshes::Box(), material, {side * (32.0f + 9.0f * static_cast<float>(i / 2)), height * 0.5f, kFar - 10.0f},
              {8.0f, height, 8.0f});
    }
}

void Clouds(GameObject& at, const char* theme, unsigned hex) {
    const auto cloud = Far(theme, "cloud", hex);
    for (int i = 0; i < 4; ++i) {
        GameObject& puff = Joint(at, "Cloud", {-110.0f, 24.0f + 4.0f * static_cast<float>(i % 2), kFar - 20.0f * static_cast<float>(i)}).gameObject();
        Shape(puff, "CloudPuff", engine::Meshes::Sphere(6, 8), cloud, {0.0f, 0.0f, 0.0f}, {18.0f, 6.0f, 8.0f});
        Shape(puff, "CloudPuff", engine::Meshes::Sphere(6, 8), cloud, {6.0f, 2.0f, 0.0f}, {10.0f, 6.0f, 6.0f});
        auto& drift = puff.AddComponent<Drift>();
        // Takes a cloud from x -110 to 110; the four phases, a quarter apart, keep the clouds from
        // travelling as one bunch.
        drift.travel = {220.0f, 0.0f, 0.0f};
        drift.period = 70.0f;
        drift.phase = 0.25f * static_cast<float>(i);
    }
}

// A few birds circling over one side, their wings beating.
void Birds(GameObject& at, const char* theme) {
    GameObject& flock = Joint(at, "Birds", {-30.0f, 14.0f, 90.0f}).gameObject();
    flock.AddComponent<Spin>().degreesPerSecond = 25.0f;
    const auto dark = Far(theme, "bird", 0x2A2A34);
    for (int i = 0; i < 3; ++i) {
        // The offset from the flock's centre is what turns its Spin into circling; at 25 degrees
        // per second one round takes 14.4 seconds.
        GameObject& bird = Joint(flock, "Bird", {14.0f + 3.0f * static_cast<float>(i), 2.0f * static_cast<float>(i), 4.0f * static_cast<float>(i)}).gameObject();
        for (float side : {-1.0f, 1.0f}) {
            GameObject& wing = Joint(bird, "Wing", {0.0f, 0.0f, 0.0f}).gameObject();
            // Centred 0.8 out and 1.6 long, the box has its inner edge on the joint, so the wing
            // beats from the shoulder.
            Shape(wing, "Feathers", engine::Meshes::Box(), dark, {0.0f, 0.0f, side * 0.8f}, {0.5f, 0.1f, 1.6f});
            auto& beat = wing.AddComponent<Sway>();
            // Opposite axes mirror the two wings, so both tips rise and fall together.
            beat.axis = {side, 0.0f, 0.0f};
            beat.amplitudeDegrees = 30.0f;
            beat.period = 0.6f;
            beat.phase = 0.2f * static_cast<float>(i);
        }
    }
}

// A train crossing far ahead on a line of its own, from one side of the view to the other.
void FarTrain(GameObject& at, const char* theme, unsigned body) {
    GameObject& train = Joint(at, "FarTrain", {-150.0f, 2.0f, kFar - 25.0f}).gameObject();
    const auto paint = Far(theme, "train", body);
    for (int car = 0; car < 4; ++car) {
        Shape(train, "FarCar", engine::Meshes::Box(), paint, {-13.0f * static_cast<float>(car), 0.0f, 0.0f}, {12.0f, 4.0f, 4.0f});
    }
    auto& drive = train.AddComponent<Drift>();
    // The extra 52 is four cars at 13 each: the lead car ends at x 202, with the last one, 39
    // behind, at 163 and so also across.
    drive.travel = {300.0f + 52.0f, 0.0f, 0.0f};
    drive.period = 22.0f;
}

GameObject& Backdrop(GameObject& root, Theme theme) {
    const char* name = ThemeName(theme);
    GameObject& at = Joint(root, name, {0.0f, 0.0f, 0.0f}).gameObject();
    switch (theme) {
        case Theme::Fernhollow:
            Range(at, SceneryCone(), Far(name, "mountain", 0x8FA7BC), 28.0f, 34.0f);
            Clouds(at, name, 0xFFFFFF);
            FarTrain(at, name, 0xD64045);
            break;
        case Theme::Saltmarrow:
            Range(at, engine::Meshes::Sphere(6, 8), Far(name, "hill", 0xC98A4E), 22.0f, 40.0f);
            Shape(at, "FarSea", engine::Meshes::Plane(), SharedMaterial("saltmarrow.sea", Rgb(0x2F7FB5)), {120.0f, 0.01f, kFar - 40.0f},
                  {160.0f, 1.0f, 120.0f});
            Clouds(at, name, 0xFFF4E4);
            FarTrain(at, name, 0x2E86AB);
            break;
        case Theme::Cindervale:
            Range(at, SceneryCone(), Far(name, "volcano", 0x3A2A28), 30.0f, 40.0f);
            Clouds(at, name, 0x6A5A58);
            FarTrain(at, name, 0xFF8C2A);
            break;
        case Theme::Wrenmoor:
            Range(at, engine::Meshes::Sphere(6, 8), Far(name, "moor", 0x6E5A7E), 18.0f, 46.0f);
            Skyline(at, Far(name, "skyline", 0x7E7A8E));
            Clouds(at, name, 0xF2F0F6);
            FarTrain(at, name, 0x3E7D5A);
            break;
    }
    Birds(at, name);
    return at;
}

}  // namespace

void Horizon::LateUpdate() {
    // The clamp keeps exactly one backdrop selected even for a value outside the four themes.
    const int theme = std::clamp(PlatformManager::whichHurdleGenerate, 0, 3);
    for (std::size_t i = 0; i < backdrops.size(); ++i) {
        if (backdrops[i] && backdrops[i]->activeSelf() != (static_cast<int>(i) == theme)) backdrops[i]->SetActive(static_cast<int>(i) == theme);
    }
    if (auto camera = engine::Camera::main()) {
        const glm::vec3 at = camera->transform().position();
        // Height stays 0, so the backdrop does not rise with the camera.
        transform().SetPosition({at.x, 0.0f, at.z});
    }
}

void BuildHorizon(engine::Engine& engine) {
    GameObject& root = engine.CreateObject("Horizon");
    auto& horizon = root.AddComponent<Horizon>();
    for (Theme theme : {Theme::Fernhollow, Theme::Saltmarrow, Theme::Cindervale, Theme::Wrenmoor}) {
        // Nothing here hides the other three backdrops; LateUpdate does that.
        horizon.backdrops.at(static_cast<std::size_t>(theme)) = Backdrop(root, theme);
    }
}

}  // namespace content
