/*
 * Builds scene objects and keeps their active state in step with the tree of transforms.
 * activeInHierarchy_ is a cached result: an object's own flag combined with its parent's cached
 * value. A change from SetActive or a new parent is pushed downwards by UpdateActiveInHierarchy,
 * which also tells the engine. Components enter through Attach.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform_ = transform.get();
    transform_->gameObject_ = this;
    // The transform skips Attach, so the engine gets no OnAttached for it.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " of " + name_);
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent_;
    UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this value, so an unchanged result ends the
    // walk.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (!building_ && !destroying_) {
        if (now) {
            engine_->ActivateComponents(*this);
        } else {
            engine_->DeactivateComponents(*this);
        }
    }
    // A callback above may have changed the hierarchy; walk what is there now.
    const auto children = transform_->children_;
    for (Transform* child : children) {
        // Passes the field, not `now`, since a callback may have switched this object again.
        child->gameObject().UpdateActiveInHierarchy(activeInHierarchy_);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    if (destroying_) throw std::logic_error("AddComponent on destroyed object " + name_);
    Component& added = *component;
    added.gameObject_ = this;
    if (added.listensToTransform_) transform_->listeners_.push_back(&added);
    components_.push_back(std::move(component));
    engine_->OnAttached(*this, added);
}

Ref<GameObject> GameObject::FindChild(std::string_view path) const {
    auto found = transform_->Find(path);
    // An empty path makes Find return its own transform, so this object comes back.
    return found ? Ref<GameObject>(&found->gameObject()) : nullptr;
}

}  // namespace engine
