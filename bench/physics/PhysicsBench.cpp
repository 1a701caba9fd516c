// One physics step on a long track: still triggers (coins, hurdles, trains) along z and 50
// bodies running through them, on two layouts: an even spread, and a dense one built like the
// game's track with the bodies clustered around the runner. Our bands of still colliders against
// Bullet's dynamic tree broad phase with ghost objects caching their pairs, against Bullet set up
// for triggers (no pair cache, one box query per moved body, the still objects in the fixed
// tree), and against a plain sorted sweep along z written here, all asked the same question:
// which body pairs started touching this step. All four are timed over the same mover work: the
// bodies are game objects moved through their transforms, the engine notices each move and the
// world placement is read from the matrices. The last lines give one layout each, with the ratios.

#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kStills = 10000;
constexpr int kBodies = 50;

struct Piece {
    glm::vec3 center;
    glm::vec3 size;
    bool trigger;
};

// What lies on the track and what runs on it, with the bodies' speeds along z.
struct Layout {
    std::string name;
    std::vector<Piece> stills;
    std::vector<Piece> bodies;
    std::vector<float> speeds;  // along z; on a clustered layout, how far each sways about its place
    float length = 0.0f;
    bool clustered = false;  // the bodies run together with the runner, swaying about their places
};

// Coins low and high in three lanes 2 units apart, a hurdle every fifth place; runners (solid)
// and magnet coins (triggers) spread along the track, running back and forth at 8 to 20 units
// a second.
Layout EvenLayout() {
    constexpr float kSpacing = 3.0f;
    constexpr std::array<float, 3> kLanes = {-2.0f, 0.0f, 2.0f};
    Layout layout{"even", {}, {}, {}, static_cast<float>(kStills) * kSpacing};
    for (int i = 0; i < kStills; ++i) {
        const float x = kLanes[static_cast<std::size_t>(i % 3)];
        const float z = static_cast<float>(i) * kSpacing;
        if (i % 5 == 0) {
            layout.stills.push_back({{x, 0.5f, z}, {2.0f, 1.0f, 0.5f}, true});
        } else {
            layout.stills.push_back({{x, i % 4 == 0 ? 2.0f : 0.5f, z}, glm::vec3(1.0f), true});
        }
    }
    for (int i = 0; i < kBodies; ++i) {
        const float z = layout.length * static_cast<float>(i) / kBodies + 0.25f;
        layout.bodies.push_back({{kLanes[static_cast<std::size_t>(i % 3)], 1.0f, z},
                                 i % 5 == 0 ? glm::vec3(1.0f) : glm::vec3(1.0f, 2.0f, 1.0f), i % 5 == 0});
        layout.speeds.push_back(8.0f + static_cast<float>(i % 7) * 2.0f);
    }
    return layout;
}

// As the game lays its track: lanes 6 units apart, in each a block of a train (10 to 25 units
// long) or a row of coins a unit apart, block after block; the bodies (the runner, its magnet
// coins, chasers) bunched within 30 units around the runner, running with it at 12 units a
// second, the coins swaying up to 5 units about their places.
Layout DenseLayout() {
    constexpr std::array<float, 3> kLanes = {-6.0f, 0.0f, 6.0f};
    Layout layout{"dense", {}, {}, {}, 0.0f, true};
    float blockStart = 0.0f;
    for (int block = 0; static_cast<int>(layout.stills.size()) < kStills; ++block) {
        for (std::size_t lane = 0; lane < kLanes.size() && static_cast<int>(layout.stills.size()) < kStills; ++lane) {
            const int kind = (block * 7 + static_cast<int>(lane) * 3) % 4;
            if (kind == 0) {
                const float length = 10.0f + static_cast<float>((block * 5 + static_cast<int>(lane)) % 4) * 5.0f;
                layout.stills.push_back({{kLanes[lane], 2.0f, blockStart + length * 0.5f}, {3.0f, 4.0f, length}, true});
            } else {
                for (int coin = 0; coin < 26 && static_cast<int>(layout.stills.size()) < kStills; ++coin) {
                    const float height = kind == 3 ? 3.0f : 1.0f;
                    layout.stills.push_back(
                        {{kLanes[lane], height, blockStart + 1.0f + static_cast<float>(coin)}, glm::vec3(0.8f), true});
                }
            }
        }
        blockStart += 28.0f;
    }
    layout.length = blockStart;
    for (int i = 0; i < kBodies; ++i) {
        const float z = 100.0f + static_cast<float>(i % 17) * 1.8f;
        const bool coin = i % 5 != 0;
        layout.bodies.push_back({{kLanes[static_cast<std::size_t>(i % 3)], coin ? 1.0f + static_cast<float>(i % 3) : 1.0f, z},
                                 coin ? glm::vec3(0.8f) : glm::vec3(1.0f, 2.0f, 1.0f), coin});
        layout.speeds.push_back(coin ? 2.0f + static_cast<float>(i % 4) : 0.0f);
    }
    return layout;
}

const Layout& LayoutAt(std::int64_t index) {
    static const std::array<Layout, 2> layouts = {EvenLayout(), DenseLayout()};
    return layouts.at(static_cast<std::size_t>(index));
}

// The bodies of a layout, moved each step: on their own, turning back at the ends of the
// track, or clustered about a runner that starts again at the far end.
class Runners {
public:
    explicit Runners(const Layout& layout) : layout_(layout), pieces_(layout.bodies), speeds_(layout.speeds) {}
    const std::vector<Piece>& pieces() const { return pieces_; }
    void Advance() {
        ++steps_;
        if (layout_.clustered) {
            constexpr float kRunnerSpeed = 12.0f;
            lead_ += kRunnerSpeed * kStep;
            if (lead_ + 150.0f > layout_.length) lead_ = 0.0f;
            const float time = static_cast<float>(steps_) * kStep;
            for (std::size_t i = 0; i < pieces_.size(); ++i) {
                pieces_[i].center.z = layout_.bodies[i].center.z + lead_ +
                                      speeds_[i] * std::sin(time * 5.0f + static_cast<float>(i));
            }
            return;
        }
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            float& z = pieces_[i].center.z;
            z += speeds_[i] * kStep;
            if (z > layout_.length || z < 0.0f) speeds_[i] = -speeds_[i];
        }
    }

private:
    const Layout& layout_;
    std::vector<Piece> pieces_;
    std::vector<float> speeds_;
    float lead_ = 0.0f;
    long steps_ = 0;
};

// Hears its object's moves and lists it among the moved.
class MoveNotice : public engine::Component {
public:
    MoveNotice(std::vector<std::size_t>& moved, std::size_t index) : moved_(moved), index_(index) { ListenToTransform(); }

protected:
    void OnTransformChanged() override { moved_.push_back(index_); }

private:
    std::vector<std::size_t>& moved_;
    std::size_t index_;
};

// The mover work ours does through the engine, for the methods that are not ours: each body
// is a game object moved through its transform, the engine's notice tells which moved, and
// the placement is read back from the world matrix.
class Movers {
public:
    explicit Movers(Runners& runners) : runners_(runners) {
        for (std::size_t i = 0; i < runners.pieces().size(); ++i) {
            engine::GameObject& body = engine_.CreateObject("body");
            body.transform().SetPosition(runners.pieces()[i].center);
            body.AddComponent<MoveNotice>(moved_, i);
            transforms_.push_back(&body.transform());
            Position(i);  // a clean transform reports its next move
        }
    }
    // Moves every body one step; moved() then lists those the engine reported.
    void Step() {
        moved_.clear();
        runners_.Advance();
        for (std::size_t i = 0; i < transforms_.size(); ++i) transforms_[i]->SetPosition(runners_.pieces()[i].center);
    }
    const std::vector<std::size_t>& moved() const { return moved_; }
    std::size_t size() const { return transforms_.size(); }
    glm::vec3 Position(std::size_t i) const { return glm::vec3(transforms_[i]->localToWorldMatrix()[3]); }
    const Piece& piece(std::size_t i) const { return runners_.pieces()[i]; }

private:
    Runners& runners_;
    engine::Engine engine_;
    std::vector<engine::Transform*> transforms_;
    std::vector<std::size_t> moved_;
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
    OurTrack(const Layout& layout, Runners& runners) : runners_(runners) {
        engine::Log::SetEcho(engine::LogLevel::Error);
        for (const Piece& piece : layout.stills) Add(piece, false);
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

btVector3 Vector(const glm::vec3& v) { return {v.x, v.y, v.z}; }

bool BoxesOverlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return a.m_aabbMin.x() < b.m_aabbMax.x() && b.m_aabbMin.x() < a.m_aabbMax.x() && a.m_aabbMin.y() < b.m_aabbMax.y() &&
           b.m_aabbMin.y() < a.m_aabbMax.y() && a.m_aabbMin.z() < b.m_aabbMax.z() && b.m_aabbMin.z() < a.m_aabbMax.z();
}

class BulletTrack {
public:
    BulletTrack(const Layout& layout, Runners& runners) : movers_(runners) {
        // Exact boxes, as ours: no contact margin around moved bodies.
        gContactBreakingThreshold = 0.0f;
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback_);
        for (const Piece& piece : layout.stills) {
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
        movers_.Step();
        for (const std::size_t i : movers_.moved()) {
            const btVector3 at = Vector(movers_.Position(i));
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
        return BoxesOverlap(*a.getBroadphaseHandle(), *b.getBroadphaseHandle());
    }

    Movers movers_;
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

// Bullet as one would set it up for triggers alone: no pair is kept between steps (a null
// pair cache), each moved body asks the tree once for what its box touches, and the still
// objects sit in the broad phase's fixed tree, balanced once.
class TriggerBulletTrack {
public:
    TriggerBulletTrack(const Layout& layout, Runners& runners) : movers_(runners), touching_(runners.pieces().size()) {
        // Moves only refit the tree; nothing is paired until asked.
        broadphase_.m_deferedcollide = true;
        for (const Piece& piece : layout.stills) AddProxy(piece.center, piece, btBroadphaseProxy::StaticFilter);
        // Unmoved proxies pass into the fixed tree after two updates; balance it and leave it.
        for (int i = 0; i < 2; ++i) broadphase_.calculateOverlappingPairs(&dispatcher_);
        broadphase_.optimize();
        broadphase_.m_fixedleft = 0;
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            bodies_.push_back(AddProxy(movers_.Position(i), movers_.piece(i), btBroadphaseProxy::KinematicFilter));
        }
    }
    void Step() {
        movers_.Step();
        for (const std::size_t i : movers_.moved()) {
            const glm::vec3 at = movers_.Position(i);
            const glm::vec3 half = movers_.piece(i).size * 0.5f;
            broadphase_.setAabb(bodies_[i], Vector(at - half), Vector(at + half), &dispatcher_);
        }
        for (const std::size_t i : movers_.moved()) {
            query_.body = bodies_[i];
            query_.found.clear();
            broadphase_.aabbTest(bodies_[i]->m_aabbMin, bodies_[i]->m_aabbMax, query_);
            std::sort(query_.found.begin(), query_.found.end());
            auto& before = touching_[i];
            for (const btBroadphaseProxy* other : query_.found) {
                if (!std::binary_search(before.begin(), before.end(), other)) ++enters_;
            }
            before.swap(query_.found);
        }
    }
    long enters() const { return enters_; }

private:
    // What one body's box touches: the tree's volumes are padded, so the boxes are compared.
    struct Query : btBroadphaseAabbCallback {
        explicit Query(const std::vector<bool>& isTrigger) : trigger(isTrigger) {}
        bool process(const btBroadphaseProxy* other) override {
            const auto index = [](const btBroadphaseProxy& proxy) { return reinterpret_cast<std::size_t>(proxy.m_clientObject); };
            if (other != body && (trigger[index(*body)] || trigger[index(*other)]) && BoxesOverlap(*body, *other)) {
                found.push_back(other);
            }
            return true;
        }
        const btBroadphaseProxy* body = nullptr;
        const std::vector<bool>& trigger;
        std::vector<const btBroadphaseProxy*> found;
    };

    btBroadphaseProxy* AddProxy(const glm::vec3& at, const Piece& piece, int group) {
        const glm::vec3 half = piece.size * 0.5f;
        const auto index = reinterpret_cast<void*>(trigger_.size());
        trigger_.push_back(piece.trigger);
        return broadphase_.createProxy(Vector(at - half), Vector(at + half), BOX_SHAPE_PROXYTYPE, index, group,
                                       btBroadphaseProxy::AllFilter, &dispatcher_);
    }

    Movers movers_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btNullPairCache pairs_;
    btDbvtBroadphase broadphase_{&pairs_};
    std::vector<bool> trigger_;  // by the proxies' indices
    std::vector<btBroadphaseProxy*> bodies_;
    std::vector<std::vector<const btBroadphaseProxy*>> touching_;  // per body, sorted
    Query query_{trigger_};
    long enters_ = 0;
};

// --- a plain sorted sweep along z ------------------------------------------------------

class SweepTrack {
public:
    SweepTrack(const Layout& layout, Runners& runners) : movers_(runners), touching_(layout.bodies.size()) {
        for (const Piece& piece : layout.stills) stills_.push_back({engine::Bounds(piece.center, piece.size), piece.trigger});
        std::sort(stills_.begin(), stills_.end(),
                  [](const Box& a, const Box& b) { return a.bounds.min().z < b.bounds.min().z; });
        for (const Box& still : stills_) longest_ = std::max(longest_, still.bounds.size().z);
        now_.resize(layout.bodies.size());
    }
    void Step() {
        movers_.Step();
        bodies_.clear();
        for (std::size_t i = 0; i < movers_.size(); ++i) {
            bodies_.push_back({engine::Bounds(movers_.Position(i), movers_.piece(i).size), movers_.piece(i).trigger});
        }
        order_.resize(bodies_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
        std::sort(order_.begin(), order_.end(),
                  [this](std::size_t a, std::size_t b) { return bodies_[a].bounds.min().z < bodies_[b].bounds.min().z; });
        for (auto& list : now_) list.clear();
        for (std::size_t k = 0; k < order_.size(); ++k) {
            const std::size_t i = order_[k];
            const Box& body = bodies_[i];
            const auto first = std::lower_bound(stills_.begin(), stills_.end(), body.bounds.min().z - longest_,
                                                [](const Box& still, float z) { return still.bounds.min().z < z; });
            for (auto still = first; still != stills_.end() && still->bounds.min().z < body.bounds.max().z; ++still) {
                if (Touch(body, *still)) now_[i].push_back(static_cast<long>(still - stills_.begin()));
            }
            for (std::size_t m = k + 1; m < order_.size() && bodies_[order_[m]].bounds.min().z < body.bounds.max().z; ++m) {
                const std::size_t j = order_[m];
                if (!Touch(body, bodies_[j])) continue;
                now_[i].push_back(-1 - static_cast<long>(j));
                now_[j].push_back(-1 - static_cast<long>(i));
            }
        }
        for (std::size_t i = 0; i < now_.size(); ++i) {
            std::sort(now_[i].begin(), now_[i].end());
            for (long other : now_[i]) {
                if (!std::binary_search(touching_[i].begin(), touching_[i].end(), other)) ++enters_;
            }
            touching_[i].swap(now_[i]);
        }
    }
    long enters() const { return enters_; }

private:
    struct Box {
        engine::Bounds bounds;
        bool trigger;
    };
    static bool Touch(const Box& a, const Box& b) { return (a.trigger || b.trigger) && a.bounds.Intersects(b.bounds); }

    Movers movers_;
    std::vector<Box> stills_;  // by low z
    float longest_ = 0.0f;
    std::vector<Box> bodies_;
    std::vector<std::size_t> order_;
    // Per body, what it touches, sorted: stills by index, bodies as -1 - index.
    std::vector<std::vector<long>> touching_;
    std::vector<std::vector<long>> now_;
    long enters_ = 0;
};

// --- the runs ------------------------------------------------------------------------

template <class Track>
void PhysicsStep(benchmark::State& state) {
    const Layout& layout = LayoutAt(state.range(0));
    Runners runners(layout);
    Track track(layout, runners);
    track.Step();
    const long settled = track.enters();
    for (auto _ : state) track.Step();
    state.SetLabel(layout.name);
    state.counters["enters_per_step"] =
        benchmark::Counter(static_cast<double>(track.enters() - settled), benchmark::Counter::kAvgIterations);
}

BENCHMARK_TEMPLATE(PhysicsStep, OurTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(PhysicsStep, BulletTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(PhysicsStep, TriggerBulletTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(PhysicsStep, SweepTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per step, in microseconds, by its name.
class Keeper : public benchmark::ConsoleReporter {
public:
    Keeper() : ConsoleReporter(OO_Tabular) {}  // no colours: the lines are read by scripts
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Of(const std::string& track, int layout) const {
        const auto found = microseconds.find("PhysicsStep<" + track + ">/" + std::to_string(layout));
        return found == microseconds.end() ? 0.0 : found->second;
    }
    std::map<std::string, double> microseconds;
};

// New contacts of each step over a stretch of steps.
template <class Track>
std::vector<long> EntersPerStep(const Layout& layout, int steps) {
    Runners runners(layout);
    Track track(layout, runners);
    std::vector<long> enters;
    for (int i = 0; i < steps; ++i) {
        const long before = track.enters();
        track.Step();
        enters.push_back(track.enters() - before);
    }
    return enters;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    bool same = true;
    for (int index = 0; index < 2; ++index) {
        const Layout& layout = LayoutAt(index);
        constexpr int kSteps = 3000;
        const auto ours = EntersPerStep<OurTrack>(layout, kSteps);
        const bool bulletSame = EntersPerStep<BulletTrack>(layout, kSteps) == ours;
        const bool triggerSame = EntersPerStep<TriggerBulletTrack>(layout, kSteps) == ours;
        const bool sweepSame = EntersPerStep<SweepTrack>(layout, kSteps) == ours;
        long total = 0;
        for (long e : ours) total += e;
        std::printf("layout=%s contacts_per_step=%.2f over %d steps: bullet %s, bullet for triggers %s, sweep %s\n",
                    layout.name.c_str(), static_cast<double>(total) / kSteps, kSteps, bulletSame ? "same" : "DIFFERENT",
                    triggerSame ? "same" : "DIFFERENT", sweepSame ? "same" : "DIFFERENT");
        same = same && bulletSame && triggerSame && sweepSame;
    }
    // The ratios say how many times longer a step of the other method takes than ours.
    for (int index = 0; index < 2; ++index) {
        const double ours = keeper.Of("OurTrack", index);
        const double bullet = keeper.Of("BulletTrack", index);
        const double sweep = keeper.Of("SweepTrack", index);
        const double trigger = keeper.Of("TriggerBulletTrack", index);
        const auto ratio = [ours](double other) { return ours > 0.0 ? other / ours : 0.0; };
        std::printf("layout=%s ours_us=%.2f bullet_us=%.2f sweep_us=%.2f bullet_ratio=%.2f sweep_ratio=%.2f "
                    "bullet_triggers_us=%.2f bullet_triggers_ratio=%.2f\n",
                    LayoutAt(index).name.c_str(), ours, bullet, sweep, ratio(bullet), ratio(sweep), trigger, ratio(trigger));
    }
    return same ? 0 : 1;
}
