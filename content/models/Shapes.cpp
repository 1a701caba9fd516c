/*
 * Creates the child objects that models are assembled from. Shape builds on Joint, then adds
 * rotation, scale and a renderer, whose mesh and material are shared with the caller, not copied.
 */
#include "content/models/Shapes.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::Transform& Joint(engine::GameObject& parent, const char* name, const glm::vec3& position) {
    engine::GameObject& joint = parent.engine().CreateObject(name, &parent.transform());
    joint.transform().SetLocalPosition(position);
    return joint.transform();
}

engine::GameObject& Shape(engine::GameObject& parent, const char* name, const engine::MeshPtr& mesh,
                          const engine::MaterialPtr& material, const glm::vec3& position, const glm::vec3& scale,
                          const glm::vec3& eulerDegrees) {
    engine::GameObject& piece = Joint(parent, name, position).gameObject();
    // Angles arrive in degrees, but glm builds the quaternion from radians; without the conversion
    // 90 would mean about fourteen full turns.
    piece.transform().SetLocalRotation(glm::quat(glm::radians(eulerDegrees)));
    piece.transform().SetLocalScale(scale);
    auto& renderer = piece.AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material = material;
    return piece;
}

}  // namespace content
