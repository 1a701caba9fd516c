#pragma once

#include <semaphore.h>

#include <chrono>

namespace engine {

// A wake-up the game thread gives without ever waiting: posting a semaphore takes no
// lock, where a condition variable's mutex may be held by the worker just then, and a
// game thread put to sleep can wait milliseconds for a core on a busy machine.
class WakeSignal {
public:
    WakeSignal();
    ~WakeSignal();
    WakeSignal(const WakeSignal&) = delete;
    WakeSignal& operator=(const WakeSignal&) = delete;

    void Give();
    // Returns when given or when the time is up.
    void WaitFor(std::chrono::nanoseconds timeout);

private:
    sem_t semaphore_;
};

}  // namespace engine
