#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <limits>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A NaN would break the sorted ends; such a box is parked where nothing overlaps it.
Bounds Sanitized(const Bounds& box) {
    if (!glm::any(glm::isnan(box.min())) && !glm::any(glm::isnan(box.max()))) return box;
    const glm::vec3 nowhere(std::numeric_limits<float>::infinity());
    return Bounds::FromMinMax(nowhere, nowhere);
}

const Behaviour* BodyOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        const Behaviour* body = dynamic_cast<const Rigidbody*>(component.get());
        if (!body) body = dynamic_cast<const CharacterController*>(component.get());
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

}  // namespace

// --- membership ----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    Id id;
    if (free_.empty()) {
        id = static_cast<Id>(proxies_.size());
        proxies_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    Proxy& proxy = proxies_[id];
    proxy.collider = &collider;
    proxy.controller = dynamic_cast<const CharacterController*>(&collider);
    ReadRoles(proxy);
    proxy.box = Reshape(proxy);
    proxy.body = FindBody(proxy);
    Place(id);
    collider.world_ = this;
    collider.proxy_ = id;
}

void PhysicsWorld::Remove(Collider& collider) {
    const Id id = collider.proxy_;
    Unplace(id);
    Proxy& proxy = proxies_[id];
    const std::uint32_t generation = proxy.generation + 1;
    proxy = Proxy{};
    proxy.generation = generation;
    free_.push_back(id);
    collider.world_ = nullptr;
}

void PhysicsWorld::MarkMoved(Id id) {
    Proxy& proxy = proxies_[id];
    if (proxy.dirty) return;
    proxy.dirty = true;
    dirty_.push_back(id);
}

void PhysicsWorld::Reassess(Id id) {
    ReadRoles(proxies_[id]);
    DropPairs(id);
}

void PhysicsWorld::BodiesChanged(GameObject& root) {
    std::vector<const Transform*> pending{&root.transform()};
    while (!pending.empty()) {
        const Transform* at = pending.back();
        pending.pop_back();
        for (const auto& component : at->gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (!collider || collider->world_ != this) continue;
            proxies_[collider->proxy_].reattach = true;
            MarkMoved(collider->proxy_);
        }
        pending.insert(pending.end(), at->children().begin(), at->children().end());
    }
}

void PhysicsWorld::ReadRoles(Proxy& proxy) const {
    proxy.trigger = proxy.collider->isTrigger();
    proxy.solid = !proxy.controller && !proxy.trigger;
    proxy.contacts = !proxy.controller || proxy.controller->detectCollisions();
}

Bounds PhysicsWorld::Reshape(Proxy& proxy) const {
    if (!proxy.controller) return Sanitized(proxy.collider->bounds());
    proxy.capsule = proxy.controller->capsule();
    return Sanitized(proxy.capsule->bounds());
}

const Behaviour* PhysicsWorld::FindBody(Proxy& proxy) const {
    proxy.reattach = false;
    proxy.ancestors.clear();
    const Transform* at = &proxy.collider->transform();
    while (true) {
        if (const Behaviour* body = BodyOn(at->gameObject())) return body;
        Ref<Transform> parent = at->parent();
        if (!parent) return nullptr;
        at = parent.get();
        proxy.ancestors.push_back(std::move(parent));
    }
}

// A collider that gains or loses a body changes sides in the broad phase.
void PhysicsWorld::Reattach(Id id) {
    Proxy& proxy = proxies_[id];
    const Behaviour* body = FindBody(proxy);
    if ((body == nullptr) == (proxy.body == nullptr)) {
        proxy.body = body;
        return;
    }
    Unplace(id);
    proxy.body = body;
    Place(id);
}

bool PhysicsWorld::SameAncestors(const Proxy& proxy) const {
    const Transform* at = &proxy.collider->transform();
    for (const Ref<Transform>& expected : proxy.ancestors) {
        const Transform* parent = at->parent().get();
        if (!parent || parent != expected.get()) return false;
        at = parent;
    }
    // The walk stopped at the body, or at the root when there was none.
    return proxy.body || !at->parent();
}

void PhysicsWorld::Place(Id id) {
    Proxy& proxy = proxies_[id];
    if (proxy.body) {
        proxy.sweeper = sweep_.AddSweeper(proxy.box.min().z, proxy.box.max().z);
        bodies_.push_back(id);
    } else {
        sweep_.InsertStill(id, proxy.box.min().z, proxy.box.max().z);
    }
}

void PhysicsWorld::Unplace(Id id) {
    Proxy& proxy = proxies_[id];
    if (proxy.body) {
        sweep_.RemoveSweeper(proxy.sweeper);
        std::erase(bodies_, id);
        std::erase_if(bodyPairs_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
    } else {
        sweep_.RemoveStill(id, proxy.box.min().z, proxy.box.max().z);
    }
}

void PhysicsWorld::DropPairs(Id id) {
    const Proxy& proxy = proxies_[id];
    if (proxy.body) {
        for (auto& candidate : sweep_.candidates(proxy.sweeper)) candidate.touching = false;
        std::erase_if(bodyPairs_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
        return;
    }
    for (Id body : bodies_) {
        for (auto& candidate : sweep_.candidates(proxies_[body].sweeper)) {
            if (candidate.still == id) candidate.touching = false;
        }
    }
}

// --- movement ------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    std::swap(dirty_, flushing_);
    for (Id id : flushing_) Refresh(id);
    flushing_.clear();
}

void PhysicsWorld::Refresh(Id id) {
    Proxy& proxy = proxies_[id];
    if (!proxy.collider || !proxy.dirty) return;
    proxy.dirty = false;
    if (proxy.reattach || !SameAncestors(proxy)) Reattach(id);
    const Bounds box = Reshape(proxy);
    if (box == proxy.box) return;
    if (!proxy.body) sweep_.MoveStill(id, proxy.box.min().z, proxy.box.max().z, box.min().z, box.max().z);
    proxy.box = box;
}

std::span<const Bounds> PhysicsWorld::SolidsAround(const CharacterController& controller, const Bounds& area) {
    Flush();
    const Proxy& self = proxies_[controller.proxy_];
    sweep_.Sweep(self.sweeper, area.min().z, area.max().z);
    solids_.clear();
    for (const auto& candidate : sweep_.candidates(self.sweeper)) {
        const Proxy& still = proxies_[candidate.still];
        if (still.solid && still.box.Intersects(area)) solids_.push_back(still.box);
    }
    for (Id id : bodies_) {
        const Proxy& other = proxies_[id];
        if (other.solid && other.body != self.body && other.box.Intersects(area)) solids_.push_back(other.box);
    }
    return solids_;
}

// --- contacts ------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float) {
    Flush();
    entered_.clear();
    for (Id body : bodies_) TouchStills(body);
    SortBodies();
    TouchBodies();
    Dispatch();
}

bool PhysicsWorld::CanTouch(const Proxy& a, const Proxy& b) {
    return a.contacts && b.contacts && (a.trigger || b.trigger) && a.body != b.body;
}

bool PhysicsWorld::Touching(const Proxy& a, const Proxy& b) {
    if (!a.box.Intersects(b.box)) return false;
    if (a.capsule && !b.capsule) return a.capsule->Overlaps(b.box);
    if (b.capsule && !a.capsule) return b.capsule->Overlaps(a.box);
    return true;
}

void PhysicsWorld::TouchStills(Id id) {
    const Proxy& body = proxies_[id];
    sweep_.Sweep(body.sweeper, body.box.min().z, body.box.max().z);
    for (auto& candidate : sweep_.candidates(body.sweeper)) {
        const bool now = CanTouch(body, proxies_[candidate.still]) && Touching(body, proxies_[candidate.still]);
        if (now && !candidate.touching) entered_.push_back({HandleOf(id), HandleOf(candidate.still)});
        candidate.touching = now;
    }
}

void PhysicsWorld::SortBodies() {
    // Bodies move a little each step, so the order from the last step is nearly right.
    for (std::size_t i = 1; i < bodies_.size(); ++i) {
        const Id moving = bodies_[i];
        const float low = proxies_[moving].box.min().z;
        std::size_t j = i;
        for (; j > 0 && proxies_[bodies_[j - 1]].box.min().z > low; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = moving;
    }
}

void PhysicsWorld::TouchBodies() {
    bodyPairsNow_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const Proxy& a = proxies_[bodies_[i]];
        for (std::size_t j = i + 1; j < bodies_.size() && proxies_[bodies_[j]].box.min().z < a.box.max().z; ++j) {
            const Proxy& b = proxies_[bodies_[j]];
            if (CanTouch(a, b) && Touching(a, b)) bodyPairsNow_.push_back(std::minmax(bodies_[i], bodies_[j]));
        }
    }
    std::sort(bodyPairsNow_.begin(), bodyPairsNow_.end());
    auto before = bodyPairs_.begin();
    for (const auto& pair : bodyPairsNow_) {
        while (before != bodyPairs_.end() && *before < pair) ++before;
        if (before == bodyPairs_.end() || *before != pair) entered_.push_back({HandleOf(pair.first), HandleOf(pair.second)});
    }
    std::swap(bodyPairs_, bodyPairsNow_);
}

Collider* PhysicsWorld::Live(Handle handle) const {
    const Proxy& proxy = proxies_[handle.id];
    return proxy.generation == handle.generation && proxy.contacts ? proxy.collider : nullptr;
}

void PhysicsWorld::Dispatch() {
    // Callbacks may disable, destroy or create colliders: each side is looked up again
    // before each call, by generation, so a freed slot is never followed.
    for (std::size_t i = 0; i < entered_.size(); ++i) {
        const Contact contact = entered_[i];
        Collider* first = Live(contact.first);
        Collider* second = Live(contact.second);
        if (!first || !second) continue;
        first->gameObject().engine().SendTriggerEnter(first->gameObject(), *second);
        first = Live(contact.first);
        second = Live(contact.second);
        if (!first || !second) continue;
        second->gameObject().engine().SendTriggerEnter(second->gameObject(), *first);
    }
}

}  // namespace engine
