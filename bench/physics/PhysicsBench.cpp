// One physics step on a long track: still triggers (coins, hurdles) along z and 50 bodies
// running through them. Our sweep and prune against Bullet's dynamic tree broad phase with
// ghost objects caching their pairs, both asked the same question: which body pairs started
// touching this step.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSpacing = 3.0f;
constexpr int kBodies = 50;
constexpr std::array<float, 3> kLanes = {-2.0f, 0.0f, 2.0f};

struct Piece {
    glm::vec3 center;
    glm::vec3 size;
    bool trigger;
};

// The still triggers: coins low and high in three lanes, a hurdle every fifth place.
std::vector<Piece> Stills(int count) {
    std::vector<Piece> pieces;
    for (int i = 0; i < count; ++i) {
        const float x = kLanes[static_cast<std::size_t>(i % 3)];
        const float z = static_cast<float>(i) * kSpacing;
        if (i % 5 == 0) {
            pieces.push_back({{x, 0.5f, z}, {2.0f, 1.0f, 0.5f}, true});
        } else {
            pieces.push_back({{x, i % 4 == 0 ? 2.0f : 0.5f, z}, glm::vec3(1.0f), true});
        }
    }
    return pieces;
}

// The bodies: runners (solid) and magnet coins (triggers) spread along the track, running
// back and forth at 8 to 20 units a second.
class Runners {
public:
    explicit Runners(int stills) : length_(static_cast<float>(stills) * kSpacing) {
        for (int i = 0; i < kBodies; ++i) {
            const float z = length_ * static_cast<float>(i) / kBodies + 0.25f;
            pieces_.push_back({{kLanes[static_cast<std::size_t>(i % 3)], 1.0f, z},
                               i % 5 == 0 ? glm::vec3(1.0f) : glm::vec3(1.0f, 2.0f, 1.0f), i % 5 == 0});
            speeds_.push_back(8.0f + static_cast<float>(i % 7) * 2.0f);
        }
    }
    const std::vector<Piece>& pieces() const { return pieces_; }
    void Advance() {
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            float& z = pieces_[i].center.z;
            z += speeds_[i] * kStep;
            if (z > length_ || z < 0.0f) speeds_[i] = -speeds_[i];
        }
    }

private:
    float length_;
    std::vector<Piece> pieces_;
    std::vector<float> speeds_;
};

// --- ours ------------------------------------------------------------------------------

class EnterCounter : public engine::Behaviour {
public:
    explicit EnterCounter(long& count) : count_(count) {}

protected:
    void OnTriggerEnter(engine::Collider&) override { ++count_; }

private:
    long& count_;
};

class OurTrack {
public:
    OurTrack(int stills, Runners& runners) : runners_(runners) {
        engine::Log::SetEcho(engine::LogLevel::Error);
        for (const Piece& piece : Stills(stills)) Add(piece, false);
        for (const Piece& piece : runners.pieces()) {
            engine::GameObject& body = Add(piece, true);
            body.AddComponent<EnterCounter>(enters_);
            bodies_.push_back(&body.transform());
        }
    }
    void Step() {
        runners_.Advance();
        for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SetPosition(runners_.pieces()[i].center);
        world_.PhysicsStep(kStep);
    }
    // Contacts are counted on the body side only, so a body pair counts twice, as in Bullet below.
    long enters() const { return enters_; }

private:
    engine::GameObject& Add(const Piece& piece, bool body) {
        engine::GameObject& object = engine_.CreateObject("piece");
        object.transform().SetPosition(piece.center);
        if (body) object.AddComponent<engine::Rigidbody>();
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.SetSize(piece.size);
        box.SetTrigger(piece.trigger);
        return object;
    }

    Runners& runners_;
    engine::Engine engine_;
    engine::PhysicsWorld& world_ = engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
    std::vector<engine::Transform*> bodies_;
    long enters_ = 0;
};

// --- Bullet ----------------------------------------------------------------------------

class BulletTrack {
public:
    BulletTrack(int stills, Runners& runners) : runners_(runners) {
        // Exact boxes, as ours: no contact margin around moved bodies.
        gContactBreakingThreshold = 0.0f;
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback_);
        for (const Piece& piece : Stills(stills)) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(Shape(piece.size));
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Vector(piece.center)));
            object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Still objects never pair with each other.
            world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers_.push_back(object.get());
            stills_.push_back(std::move(object));
        }
        for (const Piece& piece : runners.pieces()) {
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(Shape(piece.size));
            ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), Vector(piece.center)));
            ghost->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_.addCollisionObject(ghost.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::AllFilter);
            if (piece.trigger) triggers_.push_back(ghost.get());
            touching_.emplace_back();
            ghosts_.push_back(std::move(ghost));
        }
        std::sort(triggers_.begin(), triggers_.end());
        // Unmoved objects pass into the fixed tree after two updates; rebuild that tree balanced
        // (it was grown one object at a time along z) and leave it alone from then on.
        for (int i = 0; i < 2; ++i) broadphase_.calculateOverlappingPairs(&dispatcher_);
        broadphase_.optimize();
        broadphase_.m_fixedleft = 0;
    }
    void Step() {
        runners_.Advance();
        for (std::size_t i = 0; i < ghosts_.size(); ++i) {
            const btVector3 at = Vector(runners_.pieces()[i].center);
            ghosts_[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            world_.updateSingleAabb(ghosts_[i].get());
        }
        broadphase_.calculateOverlappingPairs(&dispatcher_);
        // The cached pairs come from padded tree volumes; keep those whose boxes overlap.
        for (std::size_t i = 0; i < ghosts_.size(); ++i) {
            btPairCachingGhostObject& ghost = *ghosts_[i];
            const bool ghostIsTrigger = IsTrigger(&ghost);
            now_.clear();
            for (int k = 0; k < ghost.getNumOverlappingObjects(); ++k) {
                const btCollisionObject* other = ghost.getOverlappingObject(k);
                if (!ghostIsTrigger && !IsTrigger(other)) continue;
                if (Overlap(ghost, *other)) now_.push_back(other);
            }
            std::sort(now_.begin(), now_.end());
            auto& before = touching_[i];
            for (const btCollisionObject* other : now_) {
                if (!std::binary_search(before.begin(), before.end(), other)) ++enters_;
            }
            before.swap(now_);
        }
    }
    long enters() const { return enters_; }

private:
    static btVector3 Vector(const glm::vec3& v) { return {v.x, v.y, v.z}; }
    btBoxShape* Shape(const glm::vec3& size) {
        for (const auto& shape : shapes_) {
            if (shape->getHalfExtentsWithMargin() == Vector(size * 0.5f)) return shape.get();
        }
        shapes_.push_back(std::make_unique<btBoxShape>(Vector(size * 0.5f)));
        return shapes_.back().get();
    }
    bool IsTrigger(const btCollisionObject* object) const {
        return std::binary_search(triggers_.begin(), triggers_.end(), object);
    }
    static bool Overlap(const btCollisionObject& a, const btCollisionObject& b) {
        const btBroadphaseProxy& pa = *a.getBroadphaseHandle();
        const btBroadphaseProxy& pb = *b.getBroadphaseHandle();
        return pa.m_aabbMin.x() < pb.m_aabbMax.x() && pb.m_aabbMin.x() < pa.m_aabbMax.x() &&
               pa.m_aabbMin.y() < pb.m_aabbMax.y() && pb.m_aabbMin.y() < pa.m_aabbMax.y() &&
               pa.m_aabbMin.z() < pb.m_aabbMax.z() && pb.m_aabbMin.z() < pa.m_aabbMax.z();
    }

    Runners& runners_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btGhostPairCallback ghostCallback_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> stills_;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts_;
    btCollisionWorld world_{&dispatcher_, &broadphase_, &configuration_};  // goes before the objects it holds
    std::vector<const btCollisionObject*> triggers_;  // sorted
    std::vector<std::vector<const btCollisionObject*>> touching_;  // per ghost, sorted
    std::vector<const btCollisionObject*> now_;
    long enters_ = 0;
};

template <class Track>
void PhysicsStep(benchmark::State& state) {
    const int stills = static_cast<int>(state.range(0));
    Runners runners(stills);
    Track track(stills, runners);
    track.Step();
    const long settled = track.enters();
    for (auto _ : state) track.Step();
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(track.enters() - settled), benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(PhysicsStep, OurTrack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(PhysicsStep, BulletTrack)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
