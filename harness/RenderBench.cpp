#include "harness/RenderBench.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "harness/FrameTimes.h"

#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/GameManager.h"
#include "game/runner/FollowPlayer.h"
#include "game/runner/PlayerScript.h"

namespace app {
namespace {

engine::MaterialPtr Lit(const char* name, glm::vec4 color) {
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->color = color;
    return material;
}

void Place(engine::Engine& engine, engine::GameObject& parent, const engine::MeshPtr& mesh,
           const engine::MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale,
           const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    engine::GameObject& object = engine.CreateObject("BenchPiece", &parent.transform());
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalRotation(rotation);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
}

// More coins and trains than the densest stretch of track ever holds, carried along with the
// runner so all of it stays in view up to the far clip plane: a coin every 3 units in all
// three lanes and trains in the outer lanes. The scenery is the game's own, streamed with
// the track.
void AddBusyTrack(engine::Engine& engine) {
    constexpr float kLength = 200.0f;
    engine::GameObject& root = engine.CreateObject("BusyTrack");
    root.AddComponent<FollowPlayer>().target = PlayerScript::instance->transform();
    const auto coin = engine::Meshes::Cylinder(16);
    const auto gold = Lit("BenchCoin", {1.0f, 0.78f, 0.1f, 1.0f});
    const glm::quat upright = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    const auto manager = engine.FindObjectOfType<GameManager>();
    for (float lane : manager->lanePositions) {
        for (float z = 8.0f; z < kLength; z += 3.0f) Place(engine, root, coin, gold, {lane, 1.0f, z}, {1.0f, 0.15f, 1.0f}, upright);
    }
    const auto block = engine::Meshes::Box();
    const auto red = Lit("BenchTrain", {0.8f, 0.2f, 0.15f, 1.0f});
    const auto roof = Lit("BenchRoof", {0.3f, 0.3f, 0.35f, 1.0f});
    for (float lane : {manager->lanePositions.front(), manager->lanePositions.back()}) {
        for (float z = 20.0f; z < kLength; z += 12.0f) {
            Place(engine, root, block, red, {lane, 2.0f, z}, {3.2f, 3.6f, 10.0f});
            Place(engine, root, block, roof, {lane, 4.0f, z}, {3.0f, 0.4f, 9.6f});
        }
    }
    auto& settings = engine::RenderSettings::current();
    settings.fog = true;
    settings.fogStartDistance = 40.0f;
    settings.fogEndDistance = 200.0f;
    settings.fogColor = settings.skyColor;
}

// Mean and largest of a count taken once a frame.
class FrameCounts {
public:
    void Add(long count) {
        sum_ += count;
        max_ = std::max(max_, count);
        ++frames_;
    }
    double mean() const { return frames_ ? static_cast<double>(sum_) / static_cast<double>(frames_) : 0.0; }
    long max() const { return max_; }

private:
    long sum_ = 0;
    long max_ = 0;
    long frames_ = 0;
};

}  // namespace

int RunRenderBench(engine::Engine& engine, engine::SdlWindow& window, engine::GlesRenderBackend& backend,
                   std::uint64_t frames) {
    engine.LoadSceneNow("Game");
    content::PlayAtOnce(engine);  // the run's view, with the streaming track, not the menu
    AddBusyTrack(engine);
    FrameTimes times;
    times.Reserve(frames);
    FrameCounts drawCalls;
    FrameCounts triangles;
    using Clock = FrameTimes::Clock;
    for (std::uint64_t i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        if (!window.PumpEvents(engine)) break;
        engine.RunFrame(1.0 / 60.0);
        window.Present();
        // Waiting for the GPU makes the figure the frame's whole cost, not just its queueing.
        backend.Finish();
        times.Add(start, Clock::now());
        drawCalls.Add(backend.drawCalls());
        triangles.Add(backend.triangles());
    }
    if (times.empty()) return 1;
    std::fprintf(stderr, "lanedash: %zu frames at %dx%d on %s\n", times.size(),
                 engine.Service<engine::RenderSystem>().screenWidth(), engine.Service<engine::RenderSystem>().screenHeight(),
                 backend.rendererName().c_str());
    std::printf("frame_ms median=%.2f p99=%.2f draw_calls=%d draw_calls_mean=%.1f draw_calls_max=%ld "
                "triangles_mean=%.0f triangles_max=%ld\n",
                times.median(), times.p99(), backend.drawCalls(), drawCalls.mean(), drawCalls.max(), triangles.mean(),
                triangles.max());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
