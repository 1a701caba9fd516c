// The game's own share of resident memory: the peak of a windowed run of the game against
// the peak of the floor program (the same window size on the same driver, see
// MemoryFloor.cpp), each run for the same time as a child of this one.
//
//     bench_memory WIDTHxHEIGHT SECONDS LANEDASH MEMORY_FLOOR [GAME FLAGS...]
//
// prints "memory size=WxH game_mb=G floor_mb=F own_mb=O". Without game flags the game plays
// a run with its autopilot, started as a player starts it after the first time: on a data
// folder whose shader cache an earlier start has filled.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Peak resident memory of the program in MB, or a negative number when it failed.
double PeakMegabytes(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return -1.0;
    if (child == 0) {
        execv(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_memory: %s did not finish well (status %d)\n", argv[0], status);
        return -1.0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

}  // namespace

int main(int argc, char** argv) {
    int width = 0, height = 0;
    double seconds = 0.0;
    if (argc < 5 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 ||
        std::sscanf(argv[2], "%lf", &seconds) != 1 || !(seconds >= 1.0)) {
        std::fprintf(stderr, "usage: bench_memory WIDTHxHEIGHT SECONDS LANEDASH MEMORY_FLOOR [GAME FLAGS...]\n");
        return 2;
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::string time = argv[2];
    std::string folder = (std::filesystem::temp_directory_path() / "bench_memory.XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        std::perror("bench_memory: a data folder");
        return 1;
    }
    const auto Game = [&](const std::string& span) {
        std::vector<std::string> command = {argv[3], "--size", size, "--bench-pace", span};
        if (argc > 5) {
            command.insert(command.end(), argv + 5, argv + argc);
        } else {
            command.insert(command.end(), {"--data-dir", folder, "--play", "--autopilot", "--god", "--set-int", "Tutorial=1"});
        }
        return command;
    };
    const bool warmedUp = argc > 5 || PeakMegabytes(Game("5")) >= 0.0;
    const double gameMb = warmedUp ? PeakMegabytes(Game(time)) : -1.0;
    const double floorMb = PeakMegabytes({argv[4], size, time});
    std::filesystem::remove_all(folder);
    if (gameMb < 0.0 || floorMb < 0.0) return 1;
    std::printf("memory size=%s game_mb=%.1f floor_mb=%.1f own_mb=%.1f\n", size.c_str(), gameMb, floorMb, gameMb - floorMb);
    return 0;
}
