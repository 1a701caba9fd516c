/*
 * Wraps a POSIX semaphore as a wake-up that is remembered: a Give made before WaitFor lets that
 * wait return at once.
 */
#include "engine/platform/WakeSignal.h"

#include <cerrno>
#include <ctime>

namespace engine {

WakeSignal::WakeSignal() { sem_init(&semaphore_, 0, 0); }

WakeSignal::~WakeSignal() { sem_destroy(&semaphore_); }

void WakeSignal::Give() { sem_post(&semaphore_); }

void WakeSignal::WaitFor(std::chrono::nanoseconds timeout) {
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const auto total = std::chrono::nanoseconds(until.tv_nsec) + timeout;
    until.tv_sec += static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(total).count());
    // The remainder stays below one second, as sem_clockwait requires; the deadline is absolute,
    // so retrying after a signal adds no time.
    until.tv_nsec = static_cast<long>((total % std::chrono::seconds(1)).count());
    while (sem_clockwait(&semaphore_, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
}

}  // namespace engine
