#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Behaviour;
class Collider;
class Engine;
class GameObject;
class Transform;

// Something attached to a game object. Created only through GameObject::AddComponent.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    Ref<T> GetComponent() const;
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetComponentInParent() const;

    // Creation order across the engine; breaks ties between equal execution orders.
    std::uint64_t serial() const { return serial_; }
    // Null unless this is a Behaviour; cheaper than a cast where every contact asks.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    Component() = default;
    // Transforms notify components that asked to hear about moves (colliders, renderers).
    // Reported when a clean transform turns dirty: read the world placement to hear the next.
    virtual void OnTransformChanged() {}
    void ListenToTransform();

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class Behaviour;

    GameObject* gameObject_ = nullptr;
    std::uint64_t serial_ = 0;
    bool awoken_ = false;
    bool destroying_ = false;
    bool listensToTransform_ = false;
};

// Base of every game component: the lifecycle callbacks, an enabled switch, delayed
// calls and timed sequences. Callbacks run only through the engine, which logs and
// survives an exception thrown from any of them.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    Behaviour* AsBehaviour() final { return this; }

    // Delayed calls in game time. They fire while the behaviour is disabled or its
    // object inactive, and die with the behaviour.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        Schedule(method, delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float first, float every) {
        Schedule(method, first, every);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        scheduler().CancelInvoke(*this, MethodKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return scheduler().IsInvoking(*this, MethodKey::Of(method));
    }
    bool IsInvoking() const;

    // Timed sequences. They run at once up to their first wait, and stop when the object
    // is deactivated or destroyed (not when only this behaviour is disabled).
    CoroutineId StartCoroutine(Coroutine routine);
    CoroutineId StartCoroutine(std::string name, Coroutine routine);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

protected:
    // Engine components that only react to enable, disable and destroy say false, so the frame
    // loop never walks them (a track holds thousands of colliders). They get no Start,
    // FixedUpdate, Update or LateUpdate.
    virtual bool NeedsFrameCallbacks() const { return true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;

    template <class T>
    void Schedule(void (T::*method)(), float delay, float interval) {
        T* receiver = dynamic_cast<T*>(this);
        if (!receiver) throw NullReferenceError(TypeName<T>() + " (delayed call on another class)");
        scheduler().Invoke(*this, MethodKey::Of(method), [receiver, method] { (receiver->*method)(); }, delay,
                           interval);
    }
    Scheduler& scheduler() const;

    bool enabled_ = true;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false;  // OnEnable ran and OnDisable has not: it is in the frame lists
};

// Writes a failure of a callback to the log, with the object's name.
void ReportFailure(const Component& where, std::string_view callback, std::string_view what);

// Runs a callback; an exception is logged and the caller goes on.
template <class F>
void Guarded(const Component& where, std::string_view callback, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        ReportFailure(where, callback, e.what());
    } catch (...) {
        ReportFailure(where, callback, "unknown exception");
    }
}

}  // namespace engine
