/*
 * Measures frame rate and CPU load over one span of wall time by taking both clocks at the start
 * and comparing them once enough frames have passed. A scene load resets the clocks and the frame
 * count together.
 */
#include "harness/PaceBench.h"

#include <time.h>

#include <cstdio>

namespace app {
namespace {

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

PaceBench::PaceBench(engine::Engine& engine, double seconds, std::string screen)
    : engine_(engine), seconds_(seconds), screen_(std::move(screen)) {
    // The handler captures this, so the destructor has to remove it before the object goes.
    sceneHandler_ = engine_.sceneLoaded.Add([this](const std::string&) { Restart(); });
    Restart();
}

PaceBench::~PaceBench() { engine_.sceneLoaded.Remove(sceneHandler_); }

void PaceBench::Restart() {
    wallStart_ = Seconds(CLOCK_MONOTONIC);
    cpuStart_ = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    frames_ = 0;
}

bool PaceBench::Presented() {
    ++frames_;
    const double wall = Seconds(CLOCK_MONOTONIC) - wallStart_;
    if (wall < seconds_) return false;
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart_;
    // 600 frames in 10 s with 2.5 s of CPU print fps=60.00 and cpu_s_per_s=0.250; several busy
    // threads can push the latter above 1.
    std::printf("pace screen=%s fps=%.2f cpu_s_per_s=%.3f\n", screen_.c_str(), static_cast<double>(frames_) / wall,
                cpu / wall);
    std::fflush(stdout);
    return true;
}

}  // namespace app
