#include "engine/platform/PreferencesStore.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// A store folder for one run, on the disk named by LANEDASH_BENCH_DIR (default: the
// system temp folder), since a commit's cost depends on the file system under it.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* base = std::getenv("LANEDASH_BENCH_DIR");
        path_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                ("lanedash-bench-prefs-" + std::to_string(std::random_device{}()));
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> MissionKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("Mission" + std::to_string(i));
    return keys;
}

// This thread's own processor time, which a busy machine's scheduler does not stretch.
double ThreadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// This thread's context switches so far: sleeps (on a lock or the disk) and times it was
// put aside for another thread while it could have run on.
struct Switches {
    long slept = 0;
    long preempted = 0;
};
Switches ThreadSwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

// Google Benchmark only gives averages; the budget is on the tail. The wall-clock figures
// include time the thread was not running; the cpu ones only its own work.
void ReportLatency(benchmark::State& state, std::vector<double>& micros, const std::string& prefix) {
    if (micros.empty()) return;
    const double mean = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    const auto median = micros.begin() + static_cast<std::ptrdiff_t>((micros.size() - 1) / 2);
    std::nth_element(micros.begin(), median, micros.end());
    state.counters[prefix + "median_us"] = *median;
    const auto p99 = micros.begin() + static_cast<std::ptrdiff_t>((micros.size() - 1) * 99 / 100);
    std::nth_element(median, p99, micros.end());
    state.counters[prefix + "mean_us"] = mean;
    state.counters[prefix + "p99_us"] = *p99;
    state.counters[prefix + "max_us"] = *std::max_element(p99, micros.end());
}

// One committed upsert per call, cycling over range(0) keys already in the file. With
// range(1) > 0 the writes stop for kPause after every range(1) of them, as the game's saves
// come in bursts: the checkpointer then copies the WAL into the file and starts it over.
// Without them its passes run beside the writes, and a stream this dense leaves no gap
// long enough for the WAL to start over.
void BM_SetIntCommitted(benchmark::State& state) {
    constexpr std::chrono::milliseconds kPause{100};
    const ScratchFolder scratch;
    auto store = engine::PreferencesStore::OpenFolder(scratch.path());
    const std::vector<std::string> keys = MissionKeys(static_cast<int>(state.range(0)));
    for (const std::string& key : keys) store->SetInt(key, 0);
    const auto burst = static_cast<size_t>(state.range(1));

    std::vector<double> micros;
    std::vector<double> cpuMicros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    cpuMicros.reserve(static_cast<size_t>(state.max_iterations));
    // Which writes waited, and on what: a write that slept met a lock or the disk, the
    // store's own doing; one put aside was the machine's.
    double sleptMaxMicros = 0.0;
    int sleptWrites = 0;
    int preemptedWrites = 0;
    size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        const Switches before = ThreadSwitches();
        const double cpuStart = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        store->SetInt(keys[next], ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        cpuMicros.push_back(ThreadCpuMicros() - cpuStart);
        const Switches after = ThreadSwitches();
        if (after.slept > before.slept) {
            ++sleptWrites;
            sleptMaxMicros = std::max(sleptMaxMicros, micros.back());
        }
        if (after.preempted > before.preempted) ++preemptedWrites;
        next = (next + 1) % keys.size();
        if (burst > 0 && micros.size() % burst == 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(kPause);
            state.ResumeTiming();
        }
    }
    ReportLatency(state, micros, "");
    ReportLatency(state, cpuMicros, "cpu_");
    state.counters["slept_writes"] = sleptWrites;
    state.counters["slept_max_us"] = sleptMaxMicros;
    state.counters["preempted_writes"] = preemptedWrites;
}
BENCHMARK(BM_SetIntCommitted)
    ->ArgNames({"keys", "burst"})
    ->Args({1, 0})
    ->Args({500, 0})
    ->Args({500, 4096})
    ->Iterations(100000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
    const ScratchFolder scratch;
    auto store = engine::PreferencesStore::OpenFolder(scratch.path());
    const std::vector<std::string> keys = MissionKeys(500);
    for (const std::string& key : keys) store->SetInt(key, 1);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[next]));
        next = (next + 1) % keys.size();
    }
}
BENCHMARK(BM_GetIntCached);

}  // namespace

BENCHMARK_MAIN();
