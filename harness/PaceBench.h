#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace app {

// Counts presented frames and the process's own CPU time over a span of wall-clock time
// that starts again whenever a scene is loaded, so the figures are of the screen last
// reached (the main menu after the boot scene, or the run).
class PaceBench {
public:
    PaceBench(engine::Engine& engine, double seconds, std::string screen);
    ~PaceBench();
    PaceBench(const PaceBench&) = delete;
    PaceBench& operator=(const PaceBench&) = delete;

    // After each present; true once the span is over and the line
    // "pace screen=NAME fps=F cpu_s_per_s=C" is printed.
    bool Presented();

private:
    void Restart();

    engine::Engine& engine_;
    double seconds_;
    std::string screen_;
    int sceneHandler_;
    double wallStart_ = 0.0;
    double cpuStart_ = 0.0;
    long frames_ = 0;
};

}  // namespace app
