/*
 * Forwards a component's questions to its game object, and a behaviour's delayed calls and
 * coroutines to the engine's scheduler. Switching a behaviour on or off stores the wish in
 * enabled_ and asks the engine to act only when the object's state allows it and live_ differs.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

// The flag keeps a component from being listed twice. While there is no game object yet, the flag
// alone is set.
void Component::ListenToTransform() {
    if (listensToTransform_) return;
    listensToTransform_ = true;
    if (gameObject_) gameObject_->transform().listeners_.push_back(this);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject& object = gameObject();
    // Before Awake, during destruction, while the object is being built or when it is inactive,
    // only the stored wish changes and the engine isn't called.
    if (!awoken_ || destroying_ || object.building_ || !object.activeInHierarchy()) return;
    if (enabled == live_) return;  // nothing to switch, as when turned off in its own Awake
    Engine& engine = object.engine();
    enabled ? engine.Enable(*this) : engine.Disable(*this);
}

bool Behaviour::isActiveAndEnabled() const { return live_; }

Scheduler& Behaviour::scheduler() const { return gameObject().engine().scheduler(); }

void Behaviour::CancelInvoke() { scheduler().CancelInvoke(*this); }
bool Behaviour::IsInvoking() const { return scheduler().IsInvoking(*this); }

CoroutineId Behaviour::StartCoroutine(Coroutine routine) { return StartCoroutine(std::string(), std::move(routine)); }

CoroutineId Behaviour::StartCoroutine(std::string name, Coroutine routine) {
    // The object must be active, but the behaviour itself may be disabled. On refusal the routine
    // is dropped and the caller gets id 0.
    if (!gameObject().activeInHierarchy() || destroying_) {
        Log::Error("Coroutine '" + name + "' couldn't be started because the game object '" + this->name() +
                   "' is inactive");
        return 0;
    }
    return scheduler().StartCoroutine(*this, std::move(name), std::move(routine));
}

void Behaviour::StopCoroutine(std::string_view name) { scheduler().StopCoroutine(*this, name); }
void Behaviour::StopCoroutine(CoroutineId id) { scheduler().StopCoroutine(id); }
void Behaviour::StopAllCoroutines() { scheduler().StopAllCoroutines(*this); }

void ReportFailure(const Component& where, std::string_view callback, std::string_view what) {
    // Component has virtual methods, so typeid gives the class of the actual object, and the log
    // names the derived component.
    Log::Error(std::string("Exception in ") + where.name() + " (" + Demangle(typeid(where)) + ")." +
               std::string(callback) + ": " + std::string(what));
}

}  // namespace engine
