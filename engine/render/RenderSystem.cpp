/*
 * Each frame is built in stages that hand over through member lists. CullAndBatch tests every
 * renderer's bounding sphere in camera space and files the survivors into batches_, noting the
 * slots used in frameBatches_; the opaque and transparent passes then walk those slots. Batches
 * outlive the frame, and comparing a batch's frame stamp with frame_ tells whether its instances
 * are current. Render therefore advances frame_ and forgets idle batches before culling, since
 * both affect which slots are valid.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {

// The mask holds one bit per layer: with mask 8, layer 3 gives 8 >> 3 = 1 and is shown. The layer
// must be smaller than the mask's bit width, or the shift is undefined.
bool LayerShown(const Camera& camera, const GameObject& object) {
    return (camera.cullingMask >> static_cast<unsigned>(object.layer())) & 1u;
}

// The camera's view volume in its own space, for testing bounding spheres.
class ViewVolume {
public:
    ViewVolume(const Camera& camera, float aspect, int screenHeight)
        : near_(camera.nearClipPlane), far_(camera.farClipPlane) {
        const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
        const float tanX = tanY * aspect;
        // Towards the corners the view stretches shapes, by up to this much.
        const float cornerStretch = std::sqrt(1.0f + tanX * tanX + tanY * tanY);
        // A field of view of 60 degrees, aspect 0.5 and height 1920 give tanY 0.577, a stretch of
        // 1.19 and about 1979 pixels for one unit at depth 1.
        pixelsPerUnitAtUnitDepth_ = cornerStretch * static_cast<float>(screenHeight) * 0.5f / tanY;
        // Unit normals of the four side planes, pointing out of the volume.
        side_[0] = glm::normalize(glm::vec3(1, 0, -tanX));
        side_[1] = glm::normalize(glm::vec3(-1, 0, -tanX));
        side_[2] = glm::normalize(glm::vec3(0, 1, -tanY));
        side_[3] = glm::normalize(glm::vec3(0, -1, -tanY));
    }

    // The side planes pass through the camera, so each dot product is the centre's distance
    // outside that plane. A sphere just beyond a corner can still pass, which costs a draw but
    // loses no shape.
    bool Touches(const glm::vec3& centre, float radius) const {
        if (centre.z + radius < near_ || centre.z - radius > far_) return false;
        return std::none_of(side_, side_ + 4, [&](const glm::vec3& n) { return glm::dot(n, centre) > radius; });
    }

    // How many pixels a length seen at this depth covers on screen, at most.
    float PixelsAcross(float length, float depth) const {
        // At or before the near plane the division would blow up or change sign; infinity keeps
        // the detailed mesh there.
        return depth > near_ ? length * pixelsPerUnitAtUnitDepth_ / depth : std::numeric_limits<float>::infinity();
    }

private:
    float near_;
    float far_;
    float pixelsPerUnitAtUnitDepth_;
    glm::vec3 side_[4];
};

// Past the fog's end a shape takes the fog's colour; where that is the sky's, leaving it out
// looks the same.
bool FullyFogged(const FrameSetup& frame, const glm::vec3& centre, float radius) {
    // The colours must match exactly, alpha aside. The distance is to the sphere's nearest point:
    // with fogEnd 300, a centre 320 away is skipped at radius 10 (310) but kept at radius 25
    // (295).
    return frame.fog && glm::vec3(frame.fogColor) == glm::vec3(frame.clearColor) &&
           glm::length(centre) - radius > frame.fogEnd;
}

// The simplest version of the mesh that still looks the same at its size on screen.
const Mesh& SimplestLookingTheSame(const Mesh& mesh, const glm::vec3& axisScale, const ViewVolume& volume, float depth) {
    if (!mesh.simpler) return mesh;
    const glm::vec3 halfSize = (mesh.boundsMax - mesh.boundsMin) * 0.5f * axisScale;
    const float radius = std::max({halfSize.x, halfSize.y, halfSize.z});
    const float pixels = volume.PixelsAcross(radius, depth);
    // Each mesh holds the limit for moving on to its own simpler one. With limits 40 and then 10,
    // a half size of 25 pixels moves one step and stops.
    const Mesh* chosen = &mesh;
    while (chosen->simpler && pixels <= chosen->simplerUpToPixels) chosen = chosen->simpler.get();
    return *chosen;
}

}  // namespace

// The parameter is already moved from when drawer_ is set, so it reads backend_, which must stay
// declared before drawer_.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)), drawer_(backend_.get()) {
    if (!backend_) throw std::invalid_argument("RenderSystem needs a back-end");
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetScreenSize(int width, int height) {
    // At least 1, because the aspect ratio divides by the height and must not be zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

void RenderSystem::SetSurface(int surfaceWidth, int surfaceHeight, int x, int y) {
    surfaceWidth_ = surfaceWidth;
    surfaceHeight_ = surfaceHeight;
    x_ = x;
    y_ = y;
}

void RenderSystem::AddOverlay(ScreenOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) == overlays_.end()) overlays_.push_back(&overlay);
}

void RenderSystem::RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

// Both lists swap the last entry into a removed one's slot, so removal is constant time.
template <class T>
void RenderSystem::AddToSlots(std::vector<T*>& list, T& item) {
    // slot_ may be left over from an earlier stay in the list, so it counts only if that slot
    // really holds this item.
    if (item.slot_ < list.size() && list[item.slot_] == &item) return;
    item.slot_ = list.size();
    list.push_back(&item);
}

template <class T>
void RenderSystem::RemoveFromSlots(std::vector<T*>& list, T& item) {
    if (item.slot_ >= list.size() || list[item.slot_] != &item) return;
    // Removing B from A B C D puts D in slot 1 and tells D so. If the item is itself the last, it
    // is written over itself and then popped. The order of the list is not kept.
    list[item.slot_] = list.back();
    list[item.slot_]->slot_ = item.slot_;
    list.pop_back();
}

void RenderSystem::Add(MeshRenderer& renderer) { AddToSlots(renderers_, renderer); }
void RenderSystem::Remove(MeshRenderer& renderer) { RemoveFromSlots(renderers_, renderer); }
void RenderSystem::Add(ParticleSystem& particles) { AddToSlots(particleSystems_, particles); }
void RenderSystem::Remove(ParticleSystem& particles) { RemoveFromSlots(particleSystems_, particles); }

glm::mat4 RenderSystem::ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    // The inverse of the camera's placement: move the world by minus its position, then undo its
    // rotation. The conjugate is the inverse only for a unit quaternion, and the camera's scale
    // plays no part.
    return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 RenderSystem::ProjectionMatrix(const Camera& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClipPlane, camera.farClipPlane);
}

FrameSetup RenderSystem::MakeFrameSetup(const Camera* camera) const {
    const RenderSettings& settings = RenderSettings::current();
    FrameSetup frame;
    frame.width = width_;
    frame.height = height_;
    frame.x = x_;
    frame.y = y_;
    frame.surfaceWidth = surfaceWidth_;
    frame.surfaceHeight = surfaceHeight_;
    frame.clearColor = settings.skyColor;
    frame.fog = settings.fog;
    frame.fogStart = settings.fogStartDistance;
    frame.fogEnd = settings.fogEndDistance;
    frame.fogColor = settings.fogColor;
    frame.lightDirection = glm::normalize(settings.lightDirection);
    frame.lightColor = settings.lightColor;
    frame.ambientColor = settings.ambientLight;
    if (camera) {
        frame.view = ViewMatrix(*camera);
        frame.projection = ProjectionMatrix(*camera, static_cast<float>(width_) / static_cast<float>(height_));
        frame.cameraPosition = camera->transform().position();
    }
    return frame;
}

void RenderSystem::Render() {
    const Ref<Camera> camera = Camera::main();
    const FrameSetup frame = MakeFrameSetup(camera.get());
    drawer_->BeginFrame(frame);
    // Starts at 1 for the first frame, so a new batch, stamped 0, is always seen as unused and
    // gets listed in frameBatches_.
    ++frame_;
    frameBatches_.clear();
    // Must come before culling: erasing shifts the slots that frameBatches_ is about to record.
    ForgetIdleBatches();
    if (camera) {
        CullAndBatch(*camera, frame);
        DrawOpaqueBatches();
        DrawTransparentBatches();
        DrawParticles(*camera);
    } else {
        for (MeshRenderer* renderer : renderers_) renderer->visible_ = false;
    }
    DrawOverlays();
    drawer_->EndFrame();
}

void RenderSystem::CullAndBatch(const Camera& camera, const FrameSetup& frame) {
    const ViewVolume volume(camera, static_cast<float>(width_) / static_cast<float>(height_), height_);
    for (MeshRenderer* renderer : renderers_) {
        renderer->visible_ = false;
        if (!renderer->mesh || !renderer->material || !LayerShown(camera, renderer->gameObject())) continue;
        const Mesh& mesh = *renderer->mesh;
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        if (renderer->boundsStale_ || renderer->boundsMesh_ != &mesh) UpdateWorldBounds(*renderer, model);
        const MeshRenderer::WorldBounds& bounds = renderer->bounds_;
        float radius = bounds.radius;
        glm::vec3 centre = frame.view * glm::vec4(bounds.centre, 1.0f);
        // The vertex shader bends the world by depth; move the sphere with it and grow it
        // by how much more its far side bends than its centre.
        const glm::vec2 bend = renderer->material->bend();
        const float depth = centre.z;
        centre += glm::vec3(bend * depth * depth, 0.0f);
        // The far side bends by b(d + r)², which is b(2dr + r²) more than the centre. With bend
        // 0.001, depth 100 and radius 2, the centre moves 10 units and the radius grows by 0.404.
        radius += glm::length(bend) * (2.0f * std::abs(depth) * radius + radius * radius);
        if (!volume.Touches(centre, radius) || FullyFogged(frame, centre, radius)) continue;
        renderer->visible_ = true;
        const Mesh& shown = SimplestLookingTheSame(mesh, bounds.axisScale, volume, depth);
        BatchFor(*renderer, shown, *renderer->material).instances.push_back({centre.z, model});
    }
}

// Read once the transform is clean, so its next move is heard.
void RenderSystem::UpdateWorldBounds(MeshRenderer& renderer, const glm::mat4& model) {
    const Mesh& mesh = *renderer.mesh;
    MeshRenderer::WorldBounds& bounds = renderer.bounds_;
    bounds.axisScale = glm::vec3(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                 glm::length(glm::vec3(model[2])));
    // Under uneven scale the largest axis sets the radius: a 2 x 2 x 2 box scaled by (1, 3, 1)
    // gets 1.73 * 3 = 5.2.
    const float scale = std::max({bounds.axisScale.x, bounds.axisScale.y, bounds.axisScale.z});
    bounds.radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
    bounds.centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    renderer.boundsMesh_ = &mesh;
    renderer.boundsStale_ = false;
}

std::size_t RenderSystem::BatchKeyHash::operator()(const BatchKey& key) const {
    const std::hash<const void*> hash;
    // The factor keeps a swapped pair from hashing alike. Collisions only cost time, as the map
    // still compares both pointers.
    return hash(key.first) ^ (hash(key.second) * 31u);
}

RenderSystem::Batch& RenderSystem::BatchFor(MeshRenderer& renderer, const Mesh& mesh, const Material& material) {
    std::size_t& slot = renderer.batchSlot_;
    if (slot >= batches_.size() || batches_[slot].mesh != &mesh || batches_[slot].material != &material) {
        const auto [it, added] = batchIndex_.try_emplace(BatchKey(&mesh, &material), batches_.size());
        if (added) {
            // Growing the list may move every batch, so a reference from an earlier call must not
            // be kept; slots are stored instead.
            Batch& fresh = batches_.emplace_back();
            fresh.mesh = &mesh;
            fresh.material = &material;
        }
        slot = it->second;
    }
    Batch& batch = batches_[slot];
    // The first shape of the frame drops last frame's instances but keeps their memory.
    if (batch.frame != frame_) {
        batch.frame = frame_;
        batch.instances.clear();
        frameBatches_.push_back(slot);
    }
    return batch;
}

// Pairs unseen for a while (a left scene, a retired mesh) are let go, so the list stays as
// long as what is on screen lately, and no kept pointer outlives its mesh for long.
void RenderSystem::ForgetIdleBatches() {
    constexpr std::uint64_t kIdleFrames = 600;
    if (frame_ % kIdleFrames != 0) return;
    // At frame 1200 a batch last used in frame 599 goes, while one from frame 600 stays until
    // 1800. Its mesh may already be gone, so the pointers are only compared and hashed here, never
    // followed.
    std::erase_if(batches_, [this](const Batch& batch) { return batch.frame + kIdleFrames < frame_; });
    // Erasing moved the later batches down, so the index is rebuilt. Renderers may still remember
    // old slots, which BatchFor checks before use.
    batchIndex_.clear();
    for (std::size_t i = 0; i < batches_.size(); ++i) batchIndex_.emplace(BatchKey(batches_[i].mesh, batches_[i].material), i);
}

// Opaque shapes go out nearest first, so software GL skips shading what is hidden behind them.
void RenderSystem::DrawOpaqueBatches() {
    opaqueOrder_.clear();
    for (const std::size_t slot : frameBatches_) {
        Batch& batch = batches_[slot];
        if (batch.material->transparent) continue;
        std::sort(batch.instances.begin(), batch.instances.end(),
                  [](const Instance& a, const Instance& b) { return a.depth < b.depth; });
        // Never empty: a slot is listed only by BatchFor, whose caller adds an instance at once.
        batch.nearest = batch.instances.front().depth;
        opaqueOrder_.push_back(&batch);
    }
    // Whole batches are ordered by their nearest shape: one with depths 5 and 90 is drawn entirely
    // before one at 10.
    std::stable_sort(opaqueOrder_.begin(), opaqueOrder_.end(),
                     [](const Batch* a, const Batch* b) { return a->nearest < b->nearest; });
    for (Batch* batch : opaqueOrder_) Draw(*batch);
}

// See-through shapes keep the order they were found in.
void RenderSystem::DrawTransparentBatches() {
    for (const std::size_t slot : frameBatches_) {
        if (batches_[slot].material->transparent) Draw(batches_[slot]);
    }
}

void RenderSystem::Draw(Batch& batch) {
    batch.models.clear();
    // The back-end takes matrices side by side, so they are copied out of the instances, after any
    // sorting.
    for (const Instance& instance : batch.instances) batch.models.push_back(instance.model);
    drawer_->DrawInstanced(*batch.mesh, *batch.material, batch.models);
}

void RenderSystem::DrawParticles(const Camera& camera) {
    const glm::mat4 facing = glm::mat4_cast(camera.transform().rotation());
    for (ParticleSystem* system : particleSystems_) {
        if (system->particles_.empty() || !system->material || !LayerShown(camera, system->gameObject())) continue;
        particleModels_.clear();
        particleColors_.clear();
        for (const ParticleSystem::Particle& p : system->particles_) {
            // Read from the right: scale the quad, turn it with the camera, then move it into
            // place. Models and colours must stay in step, one of each per particle.
            particleModels_.push_back(glm::scale(glm::translate(glm::mat4(1.0f), p.position) * facing, glm::vec3(p.size)));
            particleColors_.push_back(p.color);
        }
        drawer_->DrawInstanced(*Meshes::Quad(), *system->material, particleModels_, particleColors_);
    }
}

void RenderSystem::DrawOverlays() {
    quads_.clear();
    // An overlay must not add or remove overlays from here, as that would change the list being
    // walked.
    for (ScreenOverlay* overlay : overlays_) overlay->CollectQuads(width_, height_, quads_);
    if (!quads_.empty()) drawer_->DrawScreenQuads(quads_);
}

}  // namespace engine
