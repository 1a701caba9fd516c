/*
 * Keeps each object's local position, rotation and scale and derives world values from them
 * through the parent chain. Setters only mark the cached world matrix dirty and notify listeners;
 * localToWorldMatrix rebuilds it on the next read. A dirty transform implies dirty descendants,
 * which lets MarkMoved stop early. World setters convert into the parent's space and go through
 * the local ones. SetParent relinks the tree, optionally keeps the world pose, and refreshes the
 * active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    MarkMoved();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // The matrix conversion and the products in rotation() expect unit length.
    localRotation_ = glm::normalize(rotation);
    // SetLocalPosition leaves this flag alone, so an object that only moves reuses its rotation
    // and scale part.
    linearDirty_ = true;
    MarkMoved();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    linearDirty_ = true;
    MarkMoved();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Translation, rotation and scale written straight into the columns: the same
        // matrix as multiplying the three, for a fraction of the work.
        if (linearDirty_) {
            localLinear_ = glm::mat3_cast(localRotation_);
            for (int axis = 0; axis < 3; ++axis) localLinear_[axis] *= localScale_[axis];
            linearDirty_ = false;
        }
        glm::mat4 local(localLinear_);
        local[3] = glm::vec4(localPosition_, 1.0f);
        // The recursive call brings dirty ancestors up to date first, so no ancestor stays dirty
        // above a clean transform.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    // Each parent multiplies from the left, ending at the root. Scale takes no part.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A plain product per axis that ignores rotation, so under rotated, unevenly scaled parents it
    // is only an approximation.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Runs before anything changes, so a refused parent leaves the tree as it was. It starts at
    // the new parent itself, which also catches self-parenting.
    for (const Transform* p = parent; p; p = p->parent_) {
        if (p == this) throw std::invalid_argument("a transform cannot become a child of its own subtree");
    }
    // Read before Detach, while the old parent chain still counts.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Without this the local values stay and the object takes them relative to its new parent.
    if (worldPositionStays) {
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 gives local scale 3.
        localScale_ = worldScale / parentScale;
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        linearDirty_ = true;
    }
    worldDirty_ = false;  // force the walk below to reach every listener
    MarkMoved();
    gameObject().UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform& Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("child index " + std::to_string(index) + " of " + name());
    }
    return *children_[static_cast<std::size_t>(index)];
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

Ref<Transform> Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const auto& kids = node->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [part](const Transform* c) { return c->name() == part; });
        if (it == kids.end()) return nullptr;
        node = *it;
        // For "a/b" the first round matches "a" and leaves "b"; the second finds no slash, matches
        // "b" and ends the loop with an empty path.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return Ref<Transform>(const_cast<Transform*>(node));
}

void Transform::MarkMoved() {
    // Already dirty means the subtree was marked too, so several moves between two reads notify
    // listeners once.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Component* listener : listeners_) listener->OnTransformChanged();
    for (Transform* child : children_) child->MarkMoved();
}

void Transform::Detach() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

}  // namespace engine
