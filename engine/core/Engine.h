#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine {

// Progress of a scene load requested with LoadSceneAsync.
struct AsyncOperation {
    float progress = 0.0f;
    bool isDone = false;
};

// Owns the objects, the clock, the scheduler, the scenes and the systems of one game,
// and runs the frame loop. One engine is current at a time; game code reaches it through
// the static views (Time, Random, SceneManager) and the free functions below.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    // --- systems and services -------------------------------------------------------
    // A second of a type replaces the first: the old one leaves the frame before it is freed.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        EngineSystem* asSystem = nullptr;
        if constexpr (std::is_base_of_v<EngineSystem, T>) asSystem = &ref;
        SetService(typeid(T), std::shared_ptr<void>(std::move(system)), asSystem);
        return ref;
    }
    // A service owned elsewhere (for example the preferences store).
    template <class T>
    void Provide(T& service) {
        SetService(typeid(T), std::shared_ptr<void>(&service, [](void*) {}), nullptr);
    }
    template <class T>
    T* TryService() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.object.get());
    }
    template <class T>
    T& Service() const {
        if (T* s = TryService<T>()) return *s;
        throw NullReferenceError(TypeName<T>() + " (engine service)");
    }

    // --- objects --------------------------------------------------------------------
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& what, const glm::vec3& position = glm::vec3(0.0f),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr,
                            bool worldPositionStays = true);
    // Takes effect at the end of the frame (or after the delay, in game time).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, in creation order.
    Ref<GameObject> FindWithTag(std::string_view tag) const;
    std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) const;
    Ref<GameObject> Find(std::string_view name) const;
    template <class T>
    Ref<T> FindObjectOfType() const {
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy() || object->destroying_) continue;
            if (auto found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType() const {
        std::vector<Ref<T>> found;
        for (const auto& object : objects_) {
            if (!object->activeInHierarchy() || object->destroying_) continue;
            for (auto& c : object->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }
    std::size_t objectCount() const { return objects_.size(); }
    std::size_t activeObjectCount() const;

    // Objects made while a scope lives wake up together when the outermost scope ends,
    // so builders can wire fields before any Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

    // --- execution order ------------------------------------------------------------
    // Lower runs first; among equals, creation order. Set before objects are made.
    template <class T>
    static void SetExecutionOrder(int order) {
        executionOrders()[typeid(T)] = order;
    }

    // --- scenes ---------------------------------------------------------------------
    void RegisterScene(std::string name, std::function<void(Engine&)> build);
    bool HasScene(std::string_view name) const;
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Builds a scene right away; used to start the game and by tests.
    void LoadSceneNow(std::string_view name);
    // Told the scene's name once its objects are built and awake, before any of them starts.
    Event<const std::string&> sceneLoaded;

    // --- frame loop -----------------------------------------------------------------
    void RunFrame(double realDeltaSeconds);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    RandomSource& random() { return random_; }

    // Called by trigger contacts: every behaviour of the object hears about the other collider.
    void SendTriggerEnter(GameObject& object, Collider& other);
    void SendMouseDown(GameObject& object);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct PendingDestroy {
        std::shared_ptr<const Liveness> life;
        GameObject* object;
        Component* component;
        double due;
    };

    static std::unordered_map<std::type_index, int>& executionOrders();
    int ExecutionOrderOf(const Component& component) const;

    void OnAttached(GameObject& object, Component& component);
    void ActivateComponents(GameObject& object);
    void ActivateComponent(GameObject& object, Component& component);
    void DeactivateComponents(GameObject& object);
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void FinishBuild();

    void RunPendingStarts();
    template <class F>
    void ForEachLive(std::string_view callback, F&& call);
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void ReleaseComponent(Component& component);
    void EraseDestroyedObjects();
    template <class Keep>
    std::vector<GameObject*> Roots(Keep&& keep) const;
    void ProcessSceneLoad();
    void BuildScene(const std::string& name);
    void SetService(std::type_index type, std::shared_ptr<void> service, EngineSystem* system);

    TimeState time_;
    Scheduler scheduler_{time_};
    RandomSource random_;
    double fixedAccumulator_ = 0.0;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::size_t doomedObjects_ = 0;  // destroyed but still in objects_, so a quiet frame skips the sweep
    std::vector<Behaviour*> live_;                      // enabled and active, by execution order
    std::vector<Behaviour*> pendingStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<GameObject*> building_;
    int buildDepth_ = 0;
    std::uint64_t nextSerial_ = 1;

    std::map<std::string, std::function<void(Engine&)>, std::less<>> scenes_;
    std::string activeScene_;
    std::string requestedScene_;
    std::shared_ptr<AsyncOperation> requestedLoad_;

    struct ServiceSlot {
        std::shared_ptr<void> object;
        EngineSystem* system = nullptr;  // also in systems_ while the slot holds it
    };
    std::vector<EngineSystem*> systems_;  // in the order they were added
    std::unordered_map<std::type_index, ServiceSlot> services_;
};

// Game code's shorthand for the current engine.
inline GameObject& Instantiate(const Template& what, const glm::vec3& position = glm::vec3(0.0f),
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) {
    return Engine::current().Instantiate(what, position, rotation, parent);
}
inline void Destroy(GameObject& object, float delay = 0.0f) { Engine::current().Destroy(object, delay); }
inline void Destroy(Component& component, float delay = 0.0f) { Engine::current().Destroy(component, delay); }
inline void DontDestroyOnLoad(GameObject& object) { Engine::current().DontDestroyOnLoad(object); }
inline Ref<GameObject> FindWithTag(std::string_view tag) { return Engine::current().FindWithTag(tag); }
inline std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag) {
    return Engine::current().FindGameObjectsWithTag(tag);
}
template <class T>
Ref<T> FindObjectOfType() {
    return Engine::current().FindObjectOfType<T>();
}

// Game code's view of scene loading.
class SceneManager {
public:
    static void LoadScene(std::string_view name) { Engine::current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::current().LoadSceneAsync(name);
    }
    static const std::string& GetActiveSceneName() { return Engine::current().activeSceneName(); }
};

}  // namespace engine
