#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// A child transform, for joints and holders.
engine::Transform& Joint(engine::GameObject& parent, const char* name, const glm::vec3& position);

// A visible piece below a parent: a mesh with a material, placed, sized and turned.
engine::GameObject& Shape(engine::GameObject& parent, const char* name, const engine::MeshPtr& mesh,
                          const engine::MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale,
                          const glm::vec3& eulerDegrees = glm::vec3(0.0f));

}  // namespace content
