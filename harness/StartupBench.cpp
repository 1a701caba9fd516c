/*
 * Times a start in two parts: from the process's start to its first frame, and a reload of the
 * active scene up to one drawn frame. Both readings are taken after the backend's Finish(), and
 * the first must come before the reload or it would include it.
 */
#include "harness/StartupBench.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"

namespace app {

double MillisecondsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    if (!std::getline(file, line)) return -1.0;
    // The command name may hold spaces; the fields counted here come after its ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1.0;
    // Skips the ')' and the space after it, so the first field read is number 3; the loop takes
    // fields 3 to 21 and leaves 22 next.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // The start time is field 22 of the line; the name is field 2, so 19 fields lie between.
    for (int i = 0; i < 19 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1.0;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    // The start time counts from boot, so it needs a clock that does too; wall-clock time would
    // not match it.
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
    const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    // At 100 ticks a second, a start at tick 5000 is 50000 ms after boot; read at 50.3 s, that
    // gives 300 ms.
    return nowMs - static_cast<double>(startTicks) * 1000.0 / static_cast<double>(ticksPerSecond);
}

int FinishStartupBench(engine::Engine& engine, engine::GlesRenderBackend& backend) {
    backend.Finish();
    const double firstFrame = MillisecondsSinceProcessStart();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine.LoadSceneNow(engine.activeSceneName());
    engine.RunFrame(1.0 / 60.0);
    backend.Finish();
    const double reload = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("first_frame_ms=%.0f reload_ms=%.1f\n", firstFrame, reload);
    std::fflush(stdout);
    // A failed reading is still printed, as a negative number, and shows in the exit code.
    return firstFrame < 0.0 ? 1 : 0;
}

}  // namespace app
