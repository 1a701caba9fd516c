#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace engine {

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool isAlive() const { return life_->alive; }
    const std::shared_ptr<Liveness>& liveness() const { return life_; }

protected:
    Object() = default;
    virtual ~Object() { life_->alive = false; }
    void MarkDestroyed() { life_->alive = false; }

private:
    std::shared_ptr<Liveness> life_ = std::make_shared<Liveness>();
};

// Thrown when code dereferences a missing or destroyed object. The frame loop logs it
// with the object whose callback was running, and the frame goes on.
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& type)
        : std::runtime_error("null reference to " + type) {}
};

// A checked weak handle to an engine object. After the object is destroyed the Ref
// compares equal to null, exactly like one that was never set.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->liveness() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& ref, const T* object) { return ref.get() == object; }

    // A dynamic cast that keeps the handle checked.
    template <class U>
    Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T* checked() const {
        if (T* p = get()) return p;
        throw NullReferenceError(TypeName<T>());
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const Liveness> life_;
};

}  // namespace engine
