/*
 * Turns many small still shapes into a few merged meshes. IsStill tells which trees hold nothing
 * but transforms and renderers, MergeStill has Collect sort the shapes of the given pieces by
 * material and slice of track and merges each group, and PlaceStill makes one shape per merged
 * part. The meshes are relative to `space`, so the root they are placed under should stand where
 * it stood.
 */
#include "content/track/StillScenery.h"

#include <cmath>
#include <map>
#include <utility>

#include "content/models/Shapes.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshMerge.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

void Collect(engine::GameObject& object, const glm::mat4& toParent, float chunk,
             std::map<std::pair<engine::Material*, int>, std::pair<engine::MaterialPtr, std::vector<engine::MeshPlacement>>>& groups) {
    for (auto& renderer : object.GetComponents<engine::MeshRenderer>()) {
        if (!renderer->mesh || !renderer->material) continue;
        const glm::mat4 placed = toParent * renderer->transform().localToWorldMatrix();
        // The shape's origin alone picks the slice, so a long shape stays whole. With a chunk of
        // 50, floor puts z = -3 in slice -1 and not in 0.
        const int slice = static_cast<int>(std::floor(placed[3].z / chunk));
        auto& group = groups[{renderer->material.get(), slice}];
        // Keeps the material alive, as the key holds only a bare pointer.
        group.first = renderer->material;
        group.second.push_back({renderer->mesh, placed});
    }
    for (engine::Transform* child : object.transform().children()) Collect(child->gameObject(), toParent, chunk, groups);
}

}  // namespace

bool IsStill(const engine::GameObject& object) {
    for (const auto& component : object.components()) {
        const engine::Component* c = component.get();
        if (!dynamic_cast<const engine::MeshRenderer*>(c) && !dynamic_cast<const engine::Transform*>(c)) return false;
    }
    for (const engine::Transform* child : object.transform().children()) {
        if (!IsStill(child->gameObject())) return false;
    }
    return true;
}

// The caller picks pieces that are still: shapes are taken where they stand now, and any movement
// is lost.
std::vector<StillPart> MergeStill(const engine::GameObject& space, const std::vector<engine::GameObject*>& pieces, float chunk) {
    std::map<std::pair<engine::Material*, int>, std::pair<engine::MaterialPtr, std::vector<engine::MeshPlacement>>> groups;
    const glm::mat4 toSpace = glm::inverse(space.transform().localToWorldMatrix());
    for (engine::GameObject* piece : pieces) Collect(*piece, toSpace, chunk, groups);
    std::vector<StillPart> parts;
    for (auto& [key, group] : groups) {
        parts.push_back({group.first, engine::MergeMeshes("still " + group.first->name, group.second)});
    }
    return parts;
}

void PlaceStill(engine::GameObject& root, const std::vector<StillPart>& parts) {
    for (const StillPart& part : parts) Shape(root, "StillScenery", part.mesh, part.material, glm::vec3(0.0f), glm::vec3(1.0f));
}

}  // namespace content
