// The renderer's own work of a frame, without a GPU: culling, choosing the simpler meshes
// and batching a track of props, most standing still and a few moving, drawn into a back-end
// that draws nothing. The time per prop is what each added piece of scenery costs a frame.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr int kMovers = 50;

// Props in five columns along z, three meshes and four bent materials among them; the
// camera looks down the track from its start and sees the first 150 units.
class Track {
public:
    explicit Track(int stills) {
        render_ = &engine_.AddSystem(std::make_unique<engine::RenderSystem>(std::make_unique<engine::NullRenderBackend>()));
        render_->SetScreenSize(1080, 1920);
        engine::GameObject& eye = engine_.CreateObject("Camera");
        eye.SetTag("MainCamera");
        eye.transform().SetPosition({0, 3, -5});
        eye.AddComponent<engine::Camera>().farClipPlane = 150.0f;
        const std::array<engine::MeshPtr, 3> meshes = {engine::Meshes::Box(), engine::Meshes::Sphere(),
                                                       engine::Meshes::Cylinder()};
        for (int i = 0; i < 4; ++i) {
            auto material = std::make_shared<engine::Material>();
            material->SetVector("_QOffset", {0.0f, -0.002f * static_cast<float>(i), 0.0f, 0.0f});
            materials_.push_back(material);
        }
        for (int i = 0; i < stills + kMovers; ++i) {
            engine::GameObject& object = engine_.CreateObject("Prop");
            object.transform().SetPosition(
                {static_cast<float>(i % 5) * 3.0f - 6.0f, 0.5f, static_cast<float>(i / 5) * 2.0f});
            auto& look = object.AddComponent<engine::MeshRenderer>();
            look.mesh = meshes[static_cast<std::size_t>(i % 3)];
            look.material = materials_[static_cast<std::size_t>(i % 4)];
            if (i >= stills) movers_.push_back(&object.transform());
        }
    }

    void Frame() {
        ++frame_;
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            const float z = std::fmod(static_cast<float>(frame_) * 0.2f + static_cast<float>(i) * 3.0f, 140.0f);
            movers_[i]->SetPosition({static_cast<float>(i % 3) * 2.0f - 2.0f, 1.0f, z});
        }
        render_->Render();
    }

private:
    engine::Engine engine_;
    engine::RenderSystem* render_ = nullptr;
    std::vector<engine::MaterialPtr> materials_;
    std::vector<engine::Transform*> movers_;
    long frame_ = 0;
};

void RenderFrame(benchmark::State& state) {
    const int stills = static_cast<int>(state.range(0));
    Track track(stills);
    track.Frame();
    for (auto _ : state) track.Frame();
    state.SetItemsProcessed(state.iterations() * (stills + kMovers));  // props a second
}

BENCHMARK(RenderFrame)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
