/*
 * Owns the game objects and drives them through their life and through each frame. A component on
 * an active object gets Awake and OnEnable at once, or when the outermost build scope closes; its
 * Start waits in a queue for the next frame. RunFrame moves the clock, begins the systems, runs
 * the queued Starts, then the fixed steps, Update, the scheduler and LateUpdate, and lastly
 * renders. Destroy and LoadScene merely leave requests for the end of the frame, so that pointers
 * held by a running walk stay valid.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Float clocks add 1/60 sixty times to slightly less than 1; a due time within this of now
// counts as reached, so a one-second wait ends on the 60th frame and not the 61st.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

Engine::Engine() {
    if (g_current) throw std::logic_error("only one engine may exist at a time");
    g_current = this;
}

Engine::~Engine() {
    // Destroy everything while the engine is still current, so callbacks can reach it.
    for (GameObject* root : Roots([](const GameObject&) { return true; })) DestroyNow(*root);
    EraseDestroyedObjects();
    g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

// --- objects -------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *objects_.back();
    object.transform_->serial_ = nextSerial_++;
    object.transform_->awoken_ = true;
    // Inside a build scope the object is put on a list and its components stay asleep, so no Awake
    // sees a half-built tree. FinishBuild wakes them.
    if (buildDepth_ > 0) {
        object.building_ = true;
        building_.push_back(&object);
    }
    if (parent) object.transform_->SetParent(parent, false);
    return object;
}

GameObject& Engine::Instantiate(const Template& what, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent, bool worldPositionStays) {
    // The scope closes when this method returns, after the placing and parenting below, so an
    // Awake already finds the object where it belongs. Inside an outer scope the waking waits for
    // that one.
    BuildScope scope(*this);
    GameObject& root = CreateObject(what.name);
    if (what.build) what.build(root);
    root.transform().SetPositionAndRotation(position, rotation);
    if (parent) root.transform().SetParent(parent, worldPositionStays);
    return root;
}

void Engine::Destroy(GameObject& object, float delay) {
    // The object lives on until ProcessDestroys finds the entry due. The due time is in game time,
    // so a time scale of 0 holds it back, and a negative delay counts as 0.
    pendingDestroys_.push_back({object.liveness(), &object, nullptr, time_.time + std::max(0.0f, delay)});
}

void Engine::Destroy(Component& component, float delay) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("Destroying the transform of " + component.name() + " is not allowed; destroy the object");
        return;
    }
    pendingDestroys_.push_back({component.liveness(), nullptr, &component, time_.time + std::max(0.0f, delay)});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // A scene load looks at the roots alone, so the mark goes on the topmost ancestor and keeps
    // that whole tree.
    Transform* root = &object.transform();
    while (root->parent_) root = root->parent_;
    root->gameObject().keptAcrossLoads_ = true;
}

Ref<GameObject> Engine::FindWithTag(std::string_view tag) const {
    // Objects stand in creation order, so among several matches the oldest one wins.
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroying_ && object->tag_ == tag) return Ref<GameObject>(*object);
    }
    return nullptr;
}

std::vector<Ref<GameObject>> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<Ref<GameObject>> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroying_ && object->tag_ == tag) found.emplace_back(*object);
    }
    return found;
}

Ref<GameObject> Engine::Find(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy_ && !object->destroying_ && object->name_ == name) return Ref<GameObject>(*object);
    }
    return nullptr;
}

Engine::BuildScope::BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }

Engine::BuildScope::~BuildScope() {
    // Scopes nest: an Instantiate inside a scene build takes the depth from 1 to 2 and back to 1,
    // and the waking waits until the scene's own scope brings it to 0.
    if (--engine_.buildDepth_ == 0) engine_.FinishBuild();
}

void Engine::FinishBuild() {
    // The list is taken out first, because an Awake may open a build scope of its own, which then
    // fills and finishes a fresh list.
    const auto batch = std::exchange(building_, {});
    // The whole batch leaves the building state before the first Awake runs, since that Awake may
    // add components to an object further down the batch or deactivate it.
    for (GameObject* object : batch) object->building_ = false;
    for (GameObject* object : batch) {
        if (object->activeInHierarchy_ && !object->destroying_) ActivateComponents(*object);
    }
}

// --- lifecycle -----------------------------------------------------------------------

std::unordered_map<std::type_index, int>& Engine::executionOrders() {
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}

int Engine::ExecutionOrderOf(const Component& component) const {
    const auto& orders = executionOrders();
    // The lookup uses the exact dynamic type: a class derived from one with a registered order
    // does not inherit it and gets 0 unless registered itself.
    auto it = orders.find(typeid(component));
    return it == orders.end() ? 0 : it->second;
}

void Engine::OnAttached(GameObject& object, Component& component) {
    component.serial_ = nextSerial_++;
    // Only the new one: an Awake that adds a component must finish before its own OnEnable.
    if (object.activeInHierarchy_ && !object.building_) ActivateComponent(object, component);
}

void Engine::ActivateComponents(GameObject& object) {
    // Index loop: an Awake may add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        // Asked again on each turn, because the callbacks of the previous component may have
        // deactivated or destroyed the object.
        if (!object.activeInHierarchy_ || object.destroying_) return;
        ActivateComponent(object, *object.components_[i]);
    }
}

void Engine::ActivateComponent(GameObject& object, Component& component) {
    if (component.destroying_) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (!component.awoken_) {
        // Set before the call, so that activating the object again from inside Awake cannot run it
        // twice. Awake comes once in a lifetime, even for a disabled behaviour.
        component.awoken_ = true;
        if (behaviour) Guarded(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
    }
    // Everything is tested after Awake, which may have disabled the behaviour, deactivated the
    // object or already caused the enabling.
    if (behaviour && behaviour->enabled_ && !behaviour->live_ && object.activeInHierarchy_) Enable(*behaviour);
}

void Engine::DeactivateComponents(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!behaviour) continue;
        // Done for disabled behaviours too, since their coroutines go on running until the object
        // itself is deactivated.
        scheduler_.StopAllCoroutines(*behaviour);
        if (behaviour->live_) Disable(*behaviour);
    }
}

void Engine::Enable(Behaviour& behaviour) {
    behaviour.live_ = true;
    if (!behaviour.NeedsFrameCallbacks()) {
        Guarded(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
        return;
    }
    const int order = ExecutionOrderOf(behaviour);
    // Keeps the list sorted by execution order, then by serial. With entries of (order 0, serial
    // 3), (0, 7) and (10, 2), a behaviour with order 0 and serial 5 goes between the first two.
    auto at = std::upper_bound(live_.begin(), live_.end(), &behaviour, [this, order](const Behaviour* b, const Behaviour* other) {
        const int otherOrder = ExecutionOrderOf(*other);
        return order != otherOrder ? order < otherOrder : b->serial_ < other->serial_;
    });
    live_.insert(at, &behaviour);
    // A behaviour switched off and on again before its Start is still in the queue, and the flag
    // keeps it from entering twice.
    if (!behaviour.started_ && !behaviour.startQueued_) {
        behaviour.startQueued_ = true;
        pendingStarts_.push_back(&behaviour);
    }
    Guarded(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
}

void Engine::Disable(Behaviour& behaviour) {
    // Cleared before the callback, so a ForEachLive walk under way skips this behaviour although
    // its snapshot still holds it.
    behaviour.live_ = false;
    if (behaviour.NeedsFrameCallbacks()) std::erase(live_, &behaviour);
    Guarded(behaviour, "OnDisable", [&behaviour] { behaviour.OnDisable(); });
}

void Engine::RunPendingStarts() {
    if (pendingStarts_.empty()) return;
    // Behaviours enabled by one of these Starts go into the emptied queue and get their own Start
    // in the next frame.
    auto batch = std::exchange(pendingStarts_, {});
    std::stable_sort(batch.begin(), batch.end(), [this](const Behaviour* a, const Behaviour* b) {
        const int oa = ExecutionOrderOf(*a);
        const int ob = ExecutionOrderOf(*b);
        return oa != ob ? oa < ob : a->serial_ < b->serial_;
    });
    for (Behaviour* behaviour : batch) {
        behaviour->startQueued_ = false;
        if (behaviour->started_ || behaviour->destroying_) continue;
        if (!behaviour->live_) continue;  // queued again when next enabled
        behaviour->started_ = true;
        Guarded(*behaviour, "Start", [behaviour] { behaviour->Start(); });
    }
}

template <class F>
void Engine::ForEachLive(std::string_view callback, F&& call) {
    // Callbacks enable and disable behaviours; walk a snapshot. Nothing is freed before
    // the end of the frame, so the pointers stay valid.
    const auto snapshot = live_;
    for (Behaviour* behaviour : snapshot) {
        // A behaviour enabled in the middle of a frame is live but not yet started, so this test
        // keeps Update from coming before Start.
        if (!behaviour->live_ || !behaviour->started_) continue;
        Guarded(*behaviour, callback, [&] { call(*behaviour); });
    }
}

void Engine::SendTriggerEnter(GameObject& object, Collider& other) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour* behaviour = object.components_[i]->AsBehaviour();
        // Unlike the mouse message below, this does not ask for live_, so a disabled behaviour
        // hears of triggers as well.
        if (!behaviour || behaviour->destroying_ || !behaviour->awoken_) continue;
        Guarded(*behaviour, "OnTriggerEnter", [&] { behaviour->OnTriggerEnter(other); });
    }
}

void Engine::SendMouseDown(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components_[i].get());
        if (!behaviour || !behaviour->live_) continue;
        Guarded(*behaviour, "OnMouseDown", [behaviour] { behaviour->OnMouseDown(); });
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachLive("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendApplicationQuit() {
    ForEachLive("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

// --- frame loop ----------------------------------------------------------------------

void Engine::RunFrame(double realDeltaSeconds) {
    // A negative delta becomes 0 and a long stall is cut to kMaxFrameTime, which also bounds the
    // number of fixed steps needed to catch up.
    const double unscaled = std::clamp(realDeltaSeconds, 0.0, TimeState::kMaxFrameTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.unscaledTime += unscaled;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (EngineSystem* system : systems_) system->BeginFrame();
    RunPendingStarts();

    // Fixed steps are paid out of saved game time: with a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01 for the next frame. The tolerance can leave the balance a hair below
    // zero, which the next frame makes up. At a time scale of 0 nothing is added.
    fixedAccumulator_ += time_.deltaTime;
    while (fixedAccumulator_ + kTimeEpsilon >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachLive("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
        for (EngineSystem* system : systems_) system->PhysicsStep(static_cast<float>(time_.fixedDeltaTime));
        // Comes after the systems' physics step, so a coroutine waiting for the fixed step resumes
        // with that step's results in place.
        scheduler_.ResumeFixedStepWaits();
        time_.inFixedStep = false;
    }

    ForEachLive("Update", [](Behaviour& b) { b.Update(); });
    scheduler_.RunDueCalls();
    scheduler_.ResumeFrameWaits();
    ForEachLive("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
    for (EngineSystem* system : systems_) system->Render();

    // Destruction comes before the scene switch, and both come after the last callback walk and
    // the render, so nothing in this frame still uses what they free.
    ProcessDestroys();
    ProcessSceneLoad();
}

// --- destruction ---------------------------------------------------------------------

void Engine::ProcessDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing due is left.
    while (true) {
        std::vector<PendingDestroy> due;
        // Requests not yet due stay in front and the due ones gather at the tail, both in the
        // order they were made. The due ones are moved out before any callback runs, because a
        // callback may add requests and so reallocate the list.
        auto split = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(),
                                           [this](const PendingDestroy& d) { return d.due > time_.time + kTimeEpsilon; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(pendingDestroys_.end()));
        pendingDestroys_.erase(split, pendingDestroys_.end());
        if (due.empty()) break;
        for (const PendingDestroy& d : due) {
            // The raw pointers may be used only after this check: the target may have gone with
            // its parent or through an earlier request for the same target.
            if (!d.life->alive) continue;
            if (d.object) {
                DestroyNow(*d.object);
            } else {
                DestroyNow(*d.component);
            }
        }
    }
    EraseDestroyedObjects();
}

void Engine::DestroyNow(GameObject& root) {
    if (root.destroying_) return;
    std::vector<GameObject*> doomed;
    // A stack in place of recursion. Children are pushed in reverse so they are popped in their
    // own order, with each parent ahead of its children.
    std::vector<Transform*> stack{root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& object = t->gameObject();
        if (object.destroying_) continue;
        doomed.push_back(&object);
        for (auto it = t->children_.rbegin(); it != t->children_.rend(); ++it) stack.push_back(*it);
    }
    // First pass: the whole tree gets its OnDisable before any OnDestroy. An object still being
    // built was not activated yet, so it has nothing to disable.
    for (GameObject* object : doomed) {
        if (object->activeInHierarchy_ && !object->building_) DeactivateComponents(*object);
        object->destroying_ = true;
    }
    doomedObjects_ += doomed.size();
    for (GameObject* object : doomed) {
        for (auto& component : object->components_) {
            component->destroying_ = true;
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // A behaviour that was never awake gets no OnDestroy either.
            if (behaviour && behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
        }
    }
    // Released in a pass of its own, so that during the OnDestroy calls above every component of
    // the tree can still be reached. The objects' memory stays until EraseDestroyedObjects.
    for (GameObject* object : doomed) {
        for (auto& component : object->components_) ReleaseComponent(*component);
        object->MarkDestroyed();
    }
    root.transform_->Detach();
}

// Takes one component off an object that lives on. The memory goes at once, unlike that of an
// object, so this must not run while a ForEachLive snapshot is being walked.
void Engine::DestroyNow(Component& component) {
    if (component.destroying_) return;
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour) {
        scheduler_.StopAllCoroutines(*behaviour);
        if (behaviour->live_) Disable(*behaviour);
    }
    component.destroying_ = true;
    if (behaviour && behaviour->awoken_) Guarded(*behaviour, "OnDestroy", [behaviour] { behaviour->OnDestroy(); });
    ReleaseComponent(component);
    auto& list = component.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);  // frees the component
}

// Removes the raw pointers held by the scheduler, the frame lists and the transform's listeners;
// one left behind would dangle once the component is freed. NeedsFrameCallbacks must give the same
// answer for a behaviour's whole life, or the lists would be skipped here.
void Engine::ReleaseComponent(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        scheduler_.Forget(*behaviour);
        if (behaviour->NeedsFrameCallbacks()) {
            std::erase(pendingStarts_, behaviour);
            std::erase(live_, behaviour);
        }
    }
    if (component.listensToTransform_) std::erase(component.gameObject_->transform_->listeners_, &component);
    component.MarkDestroyed();
}

template <class Keep>
std::vector<GameObject*> Engine::Roots(Keep&& keep) const {
    // Collected first: destroy callbacks may create objects while the roots are torn down.
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (!object->transform_->parent_ && !object->destroying_ && keep(*object)) roots.push_back(object.get());
    }
    return roots;
}

void Engine::EraseDestroyedObjects() {
    if (doomedObjects_ == 0) return;
    doomedObjects_ = 0;
    // Children are unlinked from destroyed parents first so no transform points at freed memory.
    for (const auto& object : objects_) {
        if (!object->destroying_) continue;
        for (Transform* child : object->transform_->children_) child->parent_ = nullptr;
        object->transform_->children_.clear();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

// --- scenes --------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, std::function<void(Engine&)> build) {
    scenes_[std::move(name)] = std::move(build);
}

bool Engine::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered");
        return;
    }
    // Just a note for the end of the frame. A later request in the same frame replaces it, while
    // an unregistered name leaves it as it was.
    requestedScene_ = std::string(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    LoadScene(name);
    // LoadScene returns nothing, so the stored name tells whether the request was taken.
    if (requestedScene_ == name) {
        operation->progress = 0.9f;  // loaded, waiting to be switched in at the end of the frame
        requestedLoad_ = operation;
    }
    return operation;
}

// Switches on the spot and frees the old objects, so it must be called from outside the frame's
// callbacks. An unknown name throws here, where LoadScene logs.
void Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) throw std::invalid_argument("unknown scene " + std::string(name));
    requestedScene_ = std::string(name);
    ProcessSceneLoad();
}

void Engine::ProcessSceneLoad() {
    if (requestedScene_.empty()) return;
    // Both are taken before any callback runs, so a LoadScene called while the old scene is torn
    // down or the new one is built counts as a new request.
    const std::string name = std::exchange(requestedScene_, {});
    const auto operation = std::exchange(requestedLoad_, {});
    for (GameObject* root : Roots([](const GameObject& o) { return !o.keptAcrossLoads_; })) DestroyNow(*root);
    EraseDestroyedObjects();
    // Requests for the objects just freed are dropped; a delayed one for an object kept across
    // loads stays and still falls due.
    pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                          [](const PendingDestroy& d) { return !d.life->alive; }),
                           pendingDestroys_.end());
    BuildScene(name);
    if (operation) {
        operation->progress = 1.0f;
        operation->isDone = true;
    }
}

void Engine::SetService(std::type_index type, std::shared_ptr<void> service, EngineSystem* system) {
    ServiceSlot& slot = services_[type];
    const auto old = std::find(systems_.begin(), systems_.end(), slot.system);
    if (slot.system && old != systems_.end()) {
        // A replacement takes the old one's turn in the frame.
        if (system) {
            *old = system;
        } else {
            systems_.erase(old);
        }
    } else if (system) {
        systems_.push_back(system);
    }
    // Assigned last: this may free the old service, and by now systems_ no longer points to its
    // system.
    slot = {std::move(service), system};
}

void Engine::BuildScene(const std::string& name) {
    activeScene_ = name;
    {
        BuildScope scope(*this);
        // Caught inside the scope, so the objects made before a failure remain and are woken like
        // those of a complete scene.
        try {
            scenes_.at(name)(*this);
        } catch (const std::exception& e) {
            Log::Error("Building scene '" + name + "' failed: " + e.what());
        }
    }
    // The scope has closed, so listeners find the active objects awake and enabled, but their
    // Start is still to come.
    sceneLoaded.Invoke(name);
}

std::size_t Engine::activeObjectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& object) {
        return object->activeInHierarchy() && !object->destroying_;
    }));
}

}  // namespace engine
