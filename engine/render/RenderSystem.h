#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenOverlay.h"

namespace engine {

class Camera;
class MeshRenderer;
class ParticleSystem;

// Draws the scene once a frame through its back-end: the main camera's view of every
// enabled MeshRenderer that passes culling, one instanced draw per mesh and material,
// then the particles, then the screen overlays in the order they were added.
// Add it with engine.AddSystem(std::make_unique<RenderSystem>(backend)) before the scene
// is built; renderers and particle systems register themselves when enabled.
class RenderSystem final : public EngineSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The size of the picture in pixels, and where it sits on a larger drawable surface
    // (a window kept at one aspect ratio shows bars around it).
    void SetScreenSize(int width, int height);
    void SetSurface(int surfaceWidth, int surfaceHeight, int x, int y);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Overlays are drawn last, in the order added; an overlay removes itself before it dies.
    void AddOverlay(ScreenOverlay& overlay);
    void RemoveOverlay(ScreenOverlay& overlay);

    RenderBackend& backend() { return *backend_; }
    int drawCalls() const { return backend_->drawCalls(); }
    std::size_t rendererCount() const { return renderers_.size(); }

    // The camera's view and projection as this renderer builds them; left-handed, +x on the right.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

    // While off, frames are rendered as ever (culled, laid out) but handed to a back-end that
    // draws nothing, as a replay skipping ahead does: what the game sees stays the same.
    void SetDrawing(bool drawing) { drawer_ = drawing ? backend_.get() : &undrawn_; }
    void Render() override;

private:
    friend class MeshRenderer;
    friend class ParticleSystem;

    using BatchKey = std::pair<const Mesh*, const Material*>;
    struct BatchKeyHash {
        std::size_t operator()(const BatchKey& key) const;
    };
    struct Instance {
        float depth;  // of its bounding sphere's centre, in front of the camera
        glm::mat4 model;
    };
    struct Batch {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        std::vector<Instance> instances;
        std::vector<glm::mat4> models;
        float nearest = 0.0f;
        std::uint64_t frame = 0;  // the last frame it had shapes in
    };

    template <class T>
    static void AddToSlots(std::vector<T*>& list, T& item);
    template <class T>
    static void RemoveFromSlots(std::vector<T*>& list, T& item);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(ParticleSystem& particles);
    void Remove(ParticleSystem& particles);

    FrameSetup MakeFrameSetup(const Camera* camera) const;
    void CullAndBatch(const Camera& camera, const FrameSetup& frame);
    static void UpdateWorldBounds(MeshRenderer& renderer, const glm::mat4& model);
    Batch& BatchFor(MeshRenderer& renderer, const Mesh& mesh, const Material& material);
    void ForgetIdleBatches();
    void DrawOpaqueBatches();
    void DrawTransparentBatches();
    void Draw(Batch& batch);
    void DrawParticles(const Camera& camera);
    void DrawOverlays();

    std::unique_ptr<RenderBackend> backend_;
    NullRenderBackend undrawn_;
    RenderBackend* drawer_;  // the back-end or, while not drawing, undrawn_
    int width_ = 1080;
    int height_ = 1920;
    int surfaceWidth_ = 0;
    int surfaceHeight_ = 0;
    int x_ = 0;
    int y_ = 0;
    std::vector<MeshRenderer*> renderers_;  // each knows its slot; removed on disable
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<ScreenOverlay*> overlays_;

    // Kept between frames so a steady scene allocates nothing. A renderer remembers its
    // batch's slot; the index is asked only when that slot no longer holds its pair.
    std::vector<Batch> batches_;
    std::unordered_map<BatchKey, std::size_t, BatchKeyHash> batchIndex_;
    std::vector<std::size_t> frameBatches_;  // slots with shapes this frame, in the order found
    std::uint64_t frame_ = 0;
    std::vector<Batch*> opaqueOrder_;
    std::vector<glm::mat4> particleModels_;
    std::vector<glm::vec4> particleColors_;
    std::vector<ScreenQuad> quads_;
};

}  // namespace engine
