#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale of a game object within its parent.
// Axes: x right (across the track), y up, z forward (along the track).
class Transform final : public Component {
public:
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    const glm::mat4& localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 lossyScale() const;
    glm::vec3 forward() const { return TransformDirection({0, 0, 1}); }
    glm::vec3 right() const { return TransformDirection({1, 0, 0}); }
    glm::vec3 up() const { return TransformDirection({0, 1, 0}); }

    Ref<Transform> parent() const { return parent_; }
    // By default the object keeps its world placement under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index.
    Transform& GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    bool IsChildOf(const Transform& other) const;
    // A child by name, or a path of names separated by '/'. Null when absent.
    Ref<Transform> Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class Component;

    void MarkMoved();
    void Detach();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;  // kept in step with every child's parent_
    // Components of this object that hear every move. A move is reported when a clean
    // transform turns dirty, so a listener must read the world placement to hear the next.
    std::vector<Component*> listeners_;
    mutable glm::mat4 world_{1.0f};
    // Rotation times scale, rebuilt only when one of them changes: most moves only translate.
    mutable glm::mat3 localLinear_{1.0f};
    mutable bool linearDirty_ = false;
    mutable bool worldDirty_ = true;  // invariant: a dirty transform has only dirty descendants
};

}  // namespace engine
