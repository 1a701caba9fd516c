#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// Still scenery merged into one mesh per material and stretch of track, so a dense side
// costs the renderer a few pieces per patch instead of one per shape.
struct StillPart {
    engine::MaterialPtr material;
    engine::MeshPtr mesh;
};

// Whether nothing in the object's tree does anything but draw.
bool IsStill(const engine::GameObject& object);

// Merges the shapes of `pieces` (objects below `space`) into the space of `space`, grouped
// by material and by `chunk` units along z (so that what is behind the camera can still be
// left out).
std::vector<StillPart> MergeStill(const engine::GameObject& space, const std::vector<engine::GameObject*>& pieces, float chunk);

// A renderer for each part below `root`.
void PlaceStill(engine::GameObject& root, const std::vector<StillPart>& parts);

}  // namespace content
