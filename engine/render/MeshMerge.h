#pragma once

#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// One mesh placed by a transform, for merging.
struct MeshPlacement {
    MeshPtr mesh;
    glm::mat4 transform{1.0f};
};

// A single mesh holding every placed mesh moved into one space, its normals turned with it,
// so that many still pieces of one material draw as one.
MeshPtr MergeMeshes(const std::string& name, std::span<const MeshPlacement> parts);

}  // namespace engine
