#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Time.h"

namespace engine {

class Behaviour;

// Identifies "the method M of class T" so delayed calls can be cancelled and queried by method.
struct MethodKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};

    template <class T>
    static MethodKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(bytes));
        MethodKey key;
        key.type = typeid(T);
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
    bool operator==(const MethodKey&) const = default;
};

using CoroutineId = std::uint64_t;

// Delayed calls (game time) and timed sequences of every behaviour of one engine.
class Scheduler {
public:
    explicit Scheduler(const TimeState& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval < 0: a single call.
    void Invoke(Behaviour& owner, const MethodKey& key, std::function<void()> call, double delay,
                double interval);
    void CancelInvoke(const Behaviour& owner, const MethodKey& key);
    void CancelInvoke(const Behaviour& owner);
    bool IsInvoking(const Behaviour& owner, const MethodKey& key) const;
    bool IsInvoking(const Behaviour& owner) const;

    CoroutineId StartCoroutine(Behaviour& owner, std::string name, Coroutine routine);
    void StopCoroutine(const Behaviour& owner, std::string_view name);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines(const Behaviour& owner);
    bool IsRunning(CoroutineId id) const;

    // Drops every delayed call and sequence of a behaviour that is going away.
    void Forget(const Behaviour& owner);

    // Frame loop phases.
    void RunDueCalls();
    void ResumeFrameWaits();
    void ResumeFixedStepWaits();

private:
    struct Call {
        std::uint64_t id;
        Behaviour* owner;
        MethodKey key;
        std::function<void()> call;
        double due;
        double interval;
    };
    struct Routine {
        CoroutineId id;
        Behaviour* owner;
        std::string name;
        Coroutine::Handle handle;
        std::uint64_t waitFrame = 0;  // frame in which the current wait began
        double resumeAt = 0.0;
        bool running = false;
        bool stopped = false;
    };

    bool IsDue(const Routine& routine, bool fixedPhase) const;
    // Runs the routine to its next wait; false when it has finished or failed.
    bool Step(Routine& routine);
    void Resume(bool fixedPhase);
    void Stop(Routine& routine);
    void Sweep();

    const TimeState& time_;
    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Routine>> routines_;  // stable: a running sequence may start others
    std::uint64_t nextCallId_ = 1;
    CoroutineId nextRoutineId_ = 1;
};

}  // namespace engine
