/*
 * Tracks where the colliders are and finds which pairs have begun to touch. Each collider has a
 * slot, an id into the parallel arrays proxies_ and shapes_, and stands on one of two sides: in
 * bodies_ when an enabled Rigidbody or controller on its object or above it carries it, otherwise
 * in stills_. Flush brings moved colliders up to date, so the queries and the step call it before
 * they read any shape. A step stamps touching pairs with its number, gathers newly listed ones in
 * entered_, drops those with an older stamp, and only then tells both objects of each new contact.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RampCollider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// A NaN end would break the arrays sorted along z; such a box is parked where nothing
// overlaps it. NaN on the other axes only fails every overlap test, which is right.
Bounds Sanitized(const Bounds& box) {
    if (!std::isnan(box.min().z) && !std::isnan(box.max().z)) return box;
    // Infinite ends can be sorted and fail every overlap, as infinity is below no other box's end.
    // They also equal themselves, which NaN does not, so a parked still counts as unmoved in
    // Refresh.
    const glm::vec3 nowhere(std::numeric_limits<float>::infinity());
    return Bounds::FromMinMax(nowhere, nowhere);
}

// The first enabled Rigidbody or controller in component order wins, so a controller's body may be
// a Rigidbody on the same object.
const Behaviour* BodyOn(const GameObject& object) {
    for (const auto& component : object.components()) {
        const Behaviour* body = dynamic_cast<const Rigidbody*>(component.get());
        if (!body) body = dynamic_cast<const CharacterController*>(component.get());
        if (body && body->isActiveAndEnabled()) return body;
    }
    return nullptr;
}

// A collider of a controller's body hears contacts only while that controller detects them.
bool Detects(const CharacterController* controller) { return !controller || controller->detectCollisions(); }

}  // namespace

// --- membership ----------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    Id id;
    // Freed slots are used before the arrays grow, so the arrays are only as long as the most
    // colliders held at once.
    if (free_.empty()) {
        id = static_cast<Id>(proxies_.size());
        proxies_.emplace_back();
        shapes_.emplace_back();
    } else {
        id = free_.back();
        free_.pop_back();
    }
    Proxy& proxy = proxies_[id];
    proxy.collider = &collider;
    proxy.transform = &collider.transform();
    proxy.box = dynamic_cast<const BoxCollider*>(&collider);
    proxy.controller = dynamic_cast<const CharacterController*>(&collider);
    proxy.ramp = dynamic_cast<const RampCollider*>(&collider);
    // The order matters: ReadRoles reads the body found here, and Place picks the side by that
    // body and inserts a still with the box from Reshape.
    shapes_[id].body = FindBody(id);
    ReadRoles(id);
    shapes_[id].box = Reshape(id);
    Place(id);
    collider.world_ = this;
    collider.proxy_ = id;
}

void PhysicsWorld::Remove(Collider& collider) {
    const Id id = collider.proxy_;
    // Unplace needs the old body and box, so it runs before the slot is reset. The generation
    // outlives the reset, one higher: a Handle taken at 2 fails against 3, even once the slot
    // holds another collider.
    Unplace(id);
    const std::uint32_t generation = proxies_[id].generation + 1;
    proxies_[id] = Proxy{};
    proxies_[id].generation = generation;
    shapes_[id] = Shape{};
    free_.push_back(id);
    collider.world_ = nullptr;
}

// With its pairs dropped, whatever still touches the collider counts as new in the next step and
// enters again, if the roles now allow it.
void PhysicsWorld::Reassess(Id id) {
    ReadRoles(id);
    DropPairs(id);
}

void PhysicsWorld::BodiesChanged(GameObject& root) {
    ForEachColliderBelow(root, [this](Id id) {
        proxies_[id].reattach = true;
        MarkMoved(id);
    });
}

void PhysicsWorld::DetectionChanged(GameObject& root) {
    // Pending moves are settled first, so the roles are read against the body each collider has
    // now.
    Flush();
    ForEachColliderBelow(root, [this](Id id) { Reassess(id); });
}

// Visits the root's own colliders too and goes on below nested bodies. The visit must not add or
// remove components or children, since both are being walked.
void PhysicsWorld::ForEachColliderBelow(GameObject& root, const std::function<void(Id)>& visit) {
    std::vector<const Transform*> pending{&root.transform()};
    while (!pending.empty()) {
        const Transform* at = pending.back();
        pending.pop_back();
        for (const auto& component : at->gameObject().components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->world_ == this) visit(collider->proxy_);
        }
        pending.insert(pending.end(), at->children().begin(), at->children().end());
    }
}

void PhysicsWorld::ReadRoles(Id id) {
    const Proxy& proxy = proxies_[id];
    Shape& shape = shapes_[id];
    shape.trigger = proxy.collider->isTrigger() && !proxy.ramp;
    if (proxy.ramp && proxy.collider->isTrigger()) {
        Log::Warning("The ramp of " + proxy.collider->name() + " stays solid: a ramp is never a trigger");
    }
    shape.solid = !proxy.controller && !shape.trigger;
    // Both the collider's own switch and its body's must allow contacts. Without a body, or with a
    // Rigidbody as body, the cast gives null, which Detects takes as yes.
    shape.contacts = Detects(proxy.controller) && Detects(dynamic_cast<const CharacterController*>(shape.body));
    shape.form = proxy.controller ? Form::Capsule : proxy.ramp ? Form::Ramp : Form::Box;
}

// Also stores the capsule or wedge that the exact tests and CollectSolid read later, so a moved
// collider has to pass through here before them.
Bounds PhysicsWorld::Reshape(Id id) {
    Proxy& proxy = proxies_[id];
    if (proxy.box) return Sanitized(proxy.box->BoundsAt(proxy.transform->localToWorldMatrix()));
    if (proxy.controller) {
        proxy.capsule = proxy.controller->capsule();
        return Sanitized(proxy.capsule->bounds());
    }
    if (proxy.ramp) {
        proxy.wedge = proxy.ramp->wedge();
        return Sanitized(proxy.wedge->bounds());
    }
    return Sanitized(proxy.collider->bounds());
}

// Climbs to the nearest body and keeps each parent on the way, the body's own transform last. A
// body two levels up leaves two ancestors; one on the collider's own object leaves none.
const Behaviour* PhysicsWorld::FindBody(Id id) {
    Proxy& proxy = proxies_[id];
    proxy.reattach = false;
    proxy.ancestors.clear();
    const Transform* at = proxy.transform;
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
    const Behaviour* body = FindBody(id);
    Shape& shape = shapes_[id];
    // Still on the same side: its place and its listed pairs stay, and only body and roles change.
    if ((body == nullptr) == (shape.body == nullptr)) {
        shape.body = body;
        ReadRoles(id);
        return;
    }
    // Unplace picks the side by shape.body, so the old body must stand until it is done. Place
    // then inserts with the old box, which Refresh replaces right after.
    Unplace(id);
    shape.body = body;
    ReadRoles(id);
    Place(id);
}

// Compares the parents with those FindBody kept, which spares a search through components. A
// change above the body is not looked at, as it cannot alter which body is nearest.
bool PhysicsWorld::SameAncestors(Id id) const {
    const Proxy& proxy = proxies_[id];
    const Transform* at = proxy.transform;
    for (const Ref<Transform>& expected : proxy.ancestors) {
        const Transform* parent = at->parent().get();
        if (!parent || parent != expected.get()) return false;
        at = parent;
    }
    // The walk stopped at the body, or at the root when there was none.
    return shapes_[id].body || !at->parent();
}

void PhysicsWorld::Place(Id id) {
    Shape& shape = shapes_[id];
    if (shape.body) {
        bodies_.push_back(id);
    } else {
        stills_.Insert(id, shape.box);
    }
}

void PhysicsWorld::Unplace(Id id) {
    const Shape& shape = shapes_[id];
    if (shape.body) {
        std::erase(bodies_, id);
        proxies_[id].stills.clear();
        ForgetBodyPairs(id);
    } else {
        stills_.Remove(id, shape.box);
        ForgetStill(id);
    }
}

void PhysicsWorld::DropPairs(Id id) {
    if (shapes_[id].body) {
        proxies_[id].stills.clear();
        ForgetBodyPairs(id);
    } else {
        ForgetStill(id);
    }
}

void PhysicsWorld::ForgetStill(Id id) {
    for (Id body : bodies_) std::erase_if(proxies_[body].stills, [id](const Partner& p) { return p.other == id; });
}

// A pair is listed only under its smaller id, so both directions are cleared: if body 5 touches 3
// and 8, its own list holds 8 while the list of 3 holds 5. partnerCount_ stays the sum of all
// these lists.
void PhysicsWorld::ForgetBodyPairs(Id id) {
    partnerCount_ -= proxies_[id].partners.size();
    proxies_[id].partners.clear();
    for (Id body : bodies_) {
        partnerCount_ -= std::erase_if(proxies_[body].partners, [id](const Partner& p) { return p.other == id; });
    }
}

// --- movement ------------------------------------------------------------------------

void PhysicsWorld::Flush() {
    // After the swap dirty_ is empty, so an id marked during the loop waits for the next Flush and
    // the list being walked does not change.
    std::swap(dirty_, flushing_);
    for (Id id : flushing_) Refresh(id);
    flushing_.clear();
}

void PhysicsWorld::Refresh(Id id) {
    Proxy& proxy = proxies_[id];
    // A collider may have been removed after its id was listed, which leaves the slot empty.
    if (!proxy.collider || !proxy.dirty) return;
    proxy.dirty = false;
    // A body on the collider's own object has no parent in between to check.
    const bool ownBody = proxy.ancestors.empty() && shapes_[id].body;
    if (proxy.reattach || (!ownBody && !SameAncestors(id))) Reattach(id);
    const Bounds box = Reshape(id);
    Shape& shape = shapes_[id];
    // A still that did not really move keeps its places in the bands.
    if (!shape.body && box != shape.box) {
        // Remove gets the box the still was inserted with, so shape.box may change only after
        // this.
        stills_.Remove(id, shape.box);
        stills_.Insert(id, box);
    }
    shape.box = box;
}

PhysicsWorld::Solids PhysicsWorld::SolidsAround(const CharacterController& controller, const Bounds& area) {
    Flush();
    const Id self = controller.proxy_;
    solidBoxes_.clear();
    solidRamps_.clear();
    stills_.ForEachIntersecting(area, [this](Id id) {
        if (shapes_[id].solid) CollectSolid(id);
    });
    for (Id id : bodies_) {
        const Shape& other = shapes_[id];
        // Colliders sharing the controller's body are left out, or it would be blocked by parts it
        // carries.
        if (other.solid && other.body != shapes_[self].body && other.box.Intersects(area)) CollectSolid(id);
    }
    return {solidBoxes_, solidRamps_};
}

void PhysicsWorld::CollectSolid(Id id) {
    if (shapes_[id].form == Form::Ramp) {
        solidRamps_.push_back(*proxies_[id].wedge);
    } else {
        solidBoxes_.push_back(shapes_[id].box);
    }
}

// --- queries -------------------------------------------------------------------------

void PhysicsWorld::OverlapBox(const Bounds& area, std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    Flush();
    const auto take = [&](Id id) {
        if ((includeTriggers || !shapes_[id].trigger) && Overlaps(id, area)) out.push_back(proxies_[id].collider);
    };
    stills_.ForEachIntersecting(area, take);
    for (Id id : bodies_) take(id);
}

bool PhysicsWorld::Overlaps(Id id, const Bounds& area) const {
    const Shape& shape = shapes_[id];
    if (!shape.box.Intersects(area)) return false;
    switch (shape.form) {
        case Form::Box: return true;
        case Form::Capsule: return proxies_[id].capsule->Overlaps(area);
        case Form::Ramp: return proxies_[id].wedge->Overlaps(area);
    }
    return false;
}

// --- contacts ------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float) {
    Flush();
    entered_.clear();
    // Raised before any stamping, so older stamps differ from this step's. Dispatch comes last
    // because its callbacks may change the lists the passes before it walk.
    ++step_;
    for (Id body : bodies_) TouchStills(body);
    SortBodies();
    TouchBodies();
    Dispatch();
}

bool PhysicsWorld::CanTouch(const Shape& a, const Shape& b) {
    // At least one side must be a trigger, so two solids never make a contact. Colliders of one
    // body do not touch each other.
    return a.contacts && b.contacts && (a.trigger || b.trigger) && a.body != b.body;
}

bool PhysicsWorld::ShapesTouch(Id a, Id b) const {
    // Puts the lower form in a, which cuts the cases to box with anything, capsule with ramp, and
    // two of a kind. It needs the forms ordered Box, Capsule, Ramp.
    if (shapes_[a].form > shapes_[b].form) std::swap(a, b);
    const Form plainer = shapes_[a].form;
    const Form shaped = shapes_[b].form;
    if (plainer == Form::Box) return Overlaps(b, shapes_[a].box);
    if (plainer == Form::Capsule && shaped == Form::Ramp) return proxies_[b].wedge->Overlaps(*proxies_[a].capsule);
    // Two of a kind are judged by their bounds.
    return true;
}

void PhysicsWorld::TouchStills(Id id) {
    const Shape& body = shapes_[id];
    // What the body touches is a handful at most, each stamped with this step when met.
    std::vector<Partner>& touched = proxies_[id].stills;
    // With 3 stills listed, 2 met again and 1 new, again is 2 and the stale one is erased. When
    // contacts are off nothing is met, so a list that was not empty is cleared.
    const std::size_t before = touched.size();
    std::size_t again = 0;
    if (body.contacts) {
        stills_.ForEachIntersecting(body.box, proxies_[id].hint, [&](Id still) {
            if (!CanTouch(body, shapes_[still]) || !TouchingWithin(id, still)) return;
            const auto found = std::find_if(touched.begin(), touched.end(), [still](const Partner& p) { return p.other == still; });
            if (found != touched.end()) {
                found->step = step_;
                ++again;
                return;
            }
            touched.push_back({still, step_});
            entered_.push_back({HandleOf(id), HandleOf(still)});
        });
    }
    // Most steps the body still touches all it touched before, and there is nothing to drop.
    if (again == before) return;
    std::erase_if(touched, [this](const Partner& p) { return p.step != step_; });
}

void PhysicsWorld::SortBodies() {
    // Bodies move a little each step, so the order from the last step is nearly right.
    for (std::size_t i = 1; i < bodies_.size(); ++i) {
        // An insertion sort by the low z end, close to linear when little is out of place.
        // TouchBodies relies on this order to stop early.
        const Id moving = bodies_[i];
        const float low = shapes_[moving].box.min().z;
        std::size_t j = i;
        for (; j > 0 && shapes_[bodies_[j - 1]].box.min().z > low; --j) bodies_[j] = bodies_[j - 1];
        bodies_[j] = moving;
    }
}

void PhysicsWorld::TouchBodies() {
    // Each touching pair is stamped with this step in the smaller body's list, and older
    // stamps are dropped at the end: a pair already listed touched in the step before.
    // Costs what touches, with no sorting of pairs.
    stamped_ = 0;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const Shape& a = shapes_[bodies_[i]];
        // For a body spanning z 0 to 2, one starting at 1 is tested, and one starting at 2 ends
        // the inner loop, since all after it start no lower.
        for (std::size_t j = i + 1; j < bodies_.size() && shapes_[bodies_[j]].box.min().z < a.box.max().z; ++j) {
            if (!CanTouch(a, shapes_[bodies_[j]]) || !Touching(bodies_[i], bodies_[j])) continue;
            const auto [low, high] = std::minmax(bodies_[i], bodies_[j]);
            if (Stamp(low, high)) entered_.push_back({HandleOf(low), HandleOf(high)});
        }
    }
    // Most steps every listed pair touched again, and there is nothing to drop.
    if (stamped_ == partnerCount_) return;
    for (Id body : bodies_) {
        std::erase_if(proxies_[body].partners, [this](const Partner& p) { return p.step != step_; });
    }
    // With 3 pairs listed, 2 touching again and 1 new, partnerCount_ had risen to 4 against 3
    // stamped; erasing the stale pair leaves 3.
    partnerCount_ = stamped_;
}

// Returns true when the pair was not listed yet. The sweep meets a pair once per step, so stamped_
// counts distinct pairs.
bool PhysicsWorld::Stamp(Id low, Id high) {
    auto& partners = proxies_[low].partners;
    const auto found = std::find_if(partners.begin(), partners.end(), [high](const Partner& p) { return p.other == high; });
    ++stamped_;
    if (found == partners.end()) {
        partners.push_back({high, step_});
        ++partnerCount_;
        return true;
    }
    found->step = step_;
    return false;
}

// Null as well when an earlier callback switched the collider's contacts off, so the rest of its
// contacts in this step go unheard.
Collider* PhysicsWorld::Live(Handle handle) const {
    return proxies_[handle.id].generation == handle.generation && shapes_[handle.id].contacts
               ? proxies_[handle.id].collider
               : nullptr;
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
