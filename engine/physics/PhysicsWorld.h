#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Capsule.h"
#include "engine/physics/StillBands.h"
#include "engine/physics/Wedge.h"

namespace engine {

class BoxCollider;
class CharacterController;
class Collider;
class RampCollider;

// Finds trigger contacts once per physics step and answers the solids a controller meets.
// Add it with engine.AddSystem(std::make_unique<PhysicsWorld>()) before making colliders.
//
// A contact needs two enabled colliders on active objects, at least one a trigger and at
// least one on a body (an enabled Rigidbody or CharacterController on its object or a
// parent). Colliders of the same body never touch each other. When a pair starts to
// touch, every behaviour of each object hears OnTriggerEnter with the other's collider;
// it hears again only after the pair separated or one side left the world (disabled,
// deactivated, destroyed, or gained or lost its body). Boxes touch by their bounds,
// controllers by their capsules and ramps by their wedges.
class PhysicsWorld final : public EngineSystem {
public:
    void PhysicsStep(float fixedDeltaTime) override;

    // Colliders taking part now.
    std::size_t colliderCount() const { return proxies_.size() - free_.size(); }

    // Fills `out` with the colliders taking part now whose shapes overlap the area, triggers
    // only when asked; boxes by their bounds, controllers by their capsules and ramps by their
    // wedges. Sees every move made so far, also since the last physics step; the pointers hold
    // until a collider is disabled or destroyed. Costs what the area holds along z.
    void OverlapBox(const Bounds& area, std::vector<Collider*>& out, bool includeTriggers);

    // What a character controller can run into, by shape; the ground plane aside.
    struct Solids {
        std::span<const Bounds> boxes;
        std::span<const Wedge> ramps;
    };

private:
    friend class Collider;
    friend class CharacterController;
    friend class Rigidbody;

    using Id = StillBands::Id;

    // Ordered so a pair of forms can be looked at smaller first.
    enum class Form : std::uint8_t { Box, Capsule, Ramp };
    // What the contact tests read, kept apart from the rest so the tests stay in cache.
    struct Shape {
        Bounds box;
        const Behaviour* body = nullptr;  // the nearest enabled Rigidbody or CharacterController
        bool trigger = false;
        bool solid = false;
        bool contacts = false;
        Form form = Form::Box;
    };
    // A collider a body touched in `step`: a body pair is kept by the body with the smaller id.
    struct Partner {
        Id other;
        std::uint64_t step;
    };
    // What a moved collider's refresh reads comes first, to share a cache line.
    struct Proxy {
        Collider* collider = nullptr;  // null while the slot is free
        const Transform* transform = nullptr;  // the collider's, kept to skip its object
        const BoxCollider* box = nullptr;
        const CharacterController* controller = nullptr;
        const RampCollider* ramp = nullptr;
        std::uint32_t generation = 0;  // grows each time the slot is freed
        bool dirty = false;
        bool reattach = false;
        std::vector<Ref<Transform>> ancestors;  // walked when the body was found, up to it
        std::vector<Partner> partners;  // bodies only
        std::vector<Partner> stills;  // bodies only: the still colliders touched
        StillBands::Hint hint;   // bodies only
        std::optional<Capsule> capsule;  // controllers only
        std::optional<Wedge> wedge;      // ramps only
    };
    struct Handle {
        Id id;
        std::uint32_t generation;
    };
    struct Contact {
        Handle first;
        Handle second;
    };

    // Called by the colliders and bodies.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Heard on every move of a collider's transform, so kept here to be inlined.
    void MarkMoved(Id id) {
        Proxy& proxy = proxies_[id];
        if (proxy.dirty) return;
        proxy.dirty = true;
        dirty_.push_back(id);
    }
    void Reassess(Id id);
    void BodiesChanged(GameObject& root);
    // A controller's detectCollisions changed: every collider of its body follows.
    void DetectionChanged(GameObject& root);
    void ForEachColliderBelow(GameObject& root, const std::function<void(Id)>& visit);
    // Valid until the next call.
    Solids SolidsAround(const CharacterController& controller, const Bounds& area);
    void CollectSolid(Id id);

    void Flush();
    void Refresh(Id id);
    const Behaviour* FindBody(Id id);
    void Reattach(Id id);
    bool SameAncestors(Id id) const;
    void ReadRoles(Id id);
    Bounds Reshape(Id id);
    void Place(Id id);
    void Unplace(Id id);
    void DropPairs(Id id);
    void ForgetStill(Id id);
    void ForgetBodyPairs(Id id);

    void TouchStills(Id body);
    void SortBodies();
    void TouchBodies();
    // Records that the bodies touch this step; true when they did not in the step before.
    bool Stamp(Id low, Id high);
    void Dispatch();
    static bool CanTouch(const Shape& a, const Shape& b);
    // Asked for every candidate pair each step, so boxes are settled here without a call.
    bool Touching(Id a, Id b) const { return shapes_[a].box.Intersects(shapes_[b].box) && TouchingWithin(a, b); }
    // For colliders whose bounds intersect: boxes touch by those alone.
    bool TouchingWithin(Id a, Id b) const {
        return (shapes_[a].form == Form::Box && shapes_[b].form == Form::Box) || ShapesTouch(a, b);
    }
    // For bounds that intersect, when a capsule or a ramp is one of the two.
    bool ShapesTouch(Id a, Id b) const;
    bool Overlaps(Id id, const Bounds& area) const;
    Handle HandleOf(Id id) const { return {id, proxies_[id].generation}; }
    // The collider behind the handle, while it still takes part in contacts.
    Collider* Live(Handle handle) const;

    std::vector<Shape> shapes_;    // by id
    std::vector<Proxy> proxies_;   // by id
    std::vector<Id> free_;
    std::vector<Id> dirty_;
    std::vector<Id> flushing_;
    std::vector<Id> bodies_;  // sorted by the low z of their boxes at the last step
    std::uint64_t step_ = 0;  // counts the steps, to stamp the touching body pairs
    std::size_t partnerCount_ = 0;  // in all the bodies' partner lists
    std::size_t stamped_ = 0;       // of those, stamped in this step
    std::vector<Contact> entered_;
    std::vector<Bounds> solidBoxes_;
    std::vector<Wedge> solidRamps_;
    StillBands stills_;
};

}  // namespace engine
