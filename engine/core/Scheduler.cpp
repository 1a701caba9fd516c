/*
 * Runs delayed calls and coroutines on behalf of behaviours, driven by the frame loop through
 * RunDueCalls and the two resume phases. Calls wait in calls_ until game time reaches their due
 * time. A coroutine runs at once to its first wait; after that IsDue decides when Step may resume
 * it. User code may start, stop or cancel entries while a pass is walking them, so passes work
 * from lists of ids and look each one up again. Stopping only marks a routine, and Sweep frees it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Clock values are sums of rounded frame times: adding 0.1 ten times gives slightly less than 1.0,
// and without this margin a call due at 1.0 would slip a frame.
constexpr double kTimeEpsilon = 1e-7;
}

Scheduler::~Scheduler() {
    for (auto& routine : routines_) {
        if (routine->handle) routine->handle.destroy();
    }
}

// --- delayed calls -------------------------------------------------------------------

void Scheduler::Invoke(Behaviour& owner, const MethodKey& key, std::function<void()> call, double delay,
                       double interval) {
    calls_.push_back({nextCallId_++, &owner, key, std::move(call), time_.time + std::max(0.0, delay), interval});
}

void Scheduler::CancelInvoke(const Behaviour& owner, const MethodKey& key) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.key == key; });
}

void Scheduler::CancelInvoke(const Behaviour& owner) {
    std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
}

bool Scheduler::IsInvoking(const Behaviour& owner, const MethodKey& key) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner && c.key == key; });
}

bool Scheduler::IsInvoking(const Behaviour& owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == &owner; });
}

void Scheduler::RunDueCalls() {
    // Only calls due now run; one scheduled by a running call waits for a later frame.
    const std::uint64_t lastExisting = nextCallId_;
    // Holds ids, not pointers, because a running call can grow or shrink calls_ and move its
    // entries.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (const Call& c : calls_) {
        if (c.id < lastExisting && c.due <= time_.time + kTimeEpsilon) due.emplace_back(c.due, c.id);
    }
    // Earliest due time first; equal times run in id order.
    std::sort(due.begin(), due.end());
    for (const auto& [when, id] : due) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [id = id](const Call& c) { return c.id == id; });
        if (it == calls_.end()) continue;  // cancelled by an earlier call
        Behaviour& owner = *it->owner;
        std::function<void()> call;
        // The entry is updated or erased before the call runs, since `it` may dangle afterwards.
        // The next due time counts from the previous one, so delays don't add up: due 2.0 with
        // interval 0.5, run at 2.03, is next due at 2.5. If the frame was at 3.6 instead, it still
        // runs once now and catches up by one run in each later frame.
        if (it->interval >= 0.0) {
            // Copied, because the call may cancel itself and destroy the stored function while it
            // runs.
            call = it->call;
            // A zero interval would fire forever within one frame; repeat at most once a frame.
            it->due += std::max(it->interval, 1e-6);
            it->id = nextCallId_++;
        } else {
            call = std::move(it->call);
            calls_.erase(it);
        }
        Guarded(owner, "delayed call", call);
    }
}

// --- timed sequences -----------------------------------------------------------------

CoroutineId Scheduler::StartCoroutine(Behaviour& owner, std::string name, Coroutine routine) {
    Coroutine::Handle handle = routine.Release();
    // 0 never names a routine, as ids start at 1.
    if (!handle) return 0;
    auto entry = std::make_unique<Routine>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->handle = handle;
    Routine& started = *entry;
    routines_.push_back(std::move(entry));
    // Saved now because Sweep below frees the entry if the sequence has already ended.
    const CoroutineId id = started.id;
    if (!Step(started)) Stop(started);
    Sweep();
    return id;
}

bool Scheduler::Step(Routine& routine) {
    // Keeps Sweep from destroying the coroutine while its own code is on the stack, for example
    // when it stops itself or starts another.
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    auto& promise = routine.handle.promise();
    if (promise.failure) {
        try {
            std::rethrow_exception(std::exchange(promise.failure, nullptr));
        } catch (const std::exception& e) {
            ReportFailure(*routine.owner, "coroutine " + routine.name, e.what());
        } catch (...) {
            ReportFailure(*routine.owner, "coroutine " + routine.name, "unknown exception");
        }
        return false;
    }
    // A sequence that stopped itself during this step counts as finished, even if it has reached
    // another wait.
    if (routine.handle.done() || routine.stopped) return false;
    routine.waitFrame = time_.frameCount;
    const Wait& wait = promise.wait;
    // Seconds count from the moment of suspension: a 2 second game wait begun at time 3.5 ends at
    // 5.5.
    if (wait.kind == Wait::Kind::GameSeconds) routine.resumeAt = time_.time + wait.seconds;
    if (wait.kind == Wait::Kind::RealSeconds) routine.resumeAt = time_.unscaledTime + wait.seconds;
    return true;
}

bool Scheduler::IsDue(const Routine& routine, bool fixedPhase) const {
    const Wait& wait = routine.handle.promise().wait;
    // Fixed waits skip the frame check below, so a sequence can advance in several fixed phases of
    // one frame.
    if (fixedPhase) return wait.kind == Wait::Kind::FixedStep;
    if (routine.waitFrame >= time_.frameCount) return false;  // never twice in the frame it waited
    switch (wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::GameSeconds: return time_.time + kTimeEpsilon >= routine.resumeAt;
        case Wait::Kind::RealSeconds: return time_.unscaledTime + kTimeEpsilon >= routine.resumeAt;
        case Wait::Kind::FixedStep: return false;
        case Wait::Kind::Until: {
            bool ready = true;  // a predicate that throws ends the wait; the failure is logged
            Guarded(*routine.owner, "coroutine condition " + routine.name, [&] { ready = wait.until(); });
            return ready;
        }
    }
    return false;
}

void Scheduler::Resume(bool fixedPhase) {
    // Sequences started during this pass are not in the list and so are not resumed by it.
    std::vector<CoroutineId> ids;
    ids.reserve(routines_.size());
    for (const auto& r : routines_) ids.push_back(r->id);
    for (CoroutineId id : ids) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](const auto& r) { return r->id == id; });
        if (it == routines_.end()) continue;
        Routine& routine = **it;
        if (routine.stopped || !IsDue(routine, fixedPhase)) continue;
        if (!Step(routine)) Stop(routine);
    }
    Sweep();
}

void Scheduler::ResumeFrameWaits() { Resume(false); }
void Scheduler::ResumeFixedStepWaits() { Resume(true); }

void Scheduler::Stop(Routine& routine) { routine.stopped = true; }

void Scheduler::Sweep() {
    // A sequence that stops itself is freed only once it is suspended again.
    std::erase_if(routines_, [](const std::unique_ptr<Routine>& r) {
        if (!r->stopped || r->running) return false;
        r->handle.destroy();
        return true;
    });
}

void Scheduler::StopCoroutine(const Behaviour& owner, std::string_view name) {
    for (auto& r : routines_) {
        if (r->owner == &owner && r->name == name) Stop(*r);
    }
    Sweep();
}

void Scheduler::StopCoroutine(CoroutineId id) {
    for (auto& r : routines_) {
        if (r->id == id) Stop(*r);
    }
    Sweep();
}

void Scheduler::StopAllCoroutines(const Behaviour& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner) Stop(*r);
    }
    Sweep();
}

bool Scheduler::IsRunning(CoroutineId id) const {
    // A stopped routine counts as ended even while it still waits for Sweep.
    return std::any_of(routines_.begin(), routines_.end(), [id](const auto& r) { return r->id == id && !r->stopped; });
}

void Scheduler::Forget(const Behaviour& owner) {
    CancelInvoke(owner);
    StopAllCoroutines(owner);
}

}  // namespace engine
