#include "engine/platform/PreferencesFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"

#include <ctime>
#include <optional>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kMemoryOnly = "; preferences are kept in memory only for this run";

// Moved with the file: a leftover WAL replayed onto a fresh store would corrupt it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// A name no earlier damaged copy uses, so none of them is overwritten.
fs::path FreeDamagedName(const fs::path& file) {
    const std::string base = ".damaged-" + UtcStamp();
    fs::path candidate = WithSuffix(file, base);
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = WithSuffix(file, base + "-" + std::to_string(n));
    return candidate;
}

struct Moved {
    std::optional<fs::path> to;  // Empty when the move failed.
    std::string error;
};

Moved MoveAside(const fs::path& file) {
    const fs::path target = FreeDamagedName(file);
    std::error_code error;
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, WithSuffix(target, companion), error);
        if (error) return {std::nullopt, from.string() + ": " + error.message()};
    }
    fs::rename(file, target, error);
    if (error) return {std::nullopt, error.message()};
    return {target, {}};
}

}  // namespace

std::unique_ptr<PreferencesBackend> OpenPreferencesFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("preferences: cannot create folder " + folder.string() + ": " + error.message() + kMemoryOnly);
        return nullptr;
    }

    const fs::path file = folder / kFileName;
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file);
    if (opened.store) return std::move(opened.store);
    const std::string what = "preferences: " + file.string();
    if (opened.failure == SqlitePreferences::Failure::Unavailable) {
        Log::Error(what + " cannot be used (" + opened.problem + ")" + kMemoryOnly);
        return nullptr;
    }

    const std::string damaged = what + " is damaged (" + opened.problem + ")";
    const Moved moved = MoveAside(file);
    if (!moved.to) {
        Log::Error(damaged + " and could not be moved aside (" + moved.error + ")" + kMemoryOnly);
        return nullptr;
    }
    const std::string kept = damaged + "; moved it to " + moved.to->string();
    SqlitePreferences::OpenResult fresh = SqlitePreferences::Open(file);
    if (!fresh.store) {
        Log::Error(kept + " but cannot start a fresh store (" + fresh.problem + ")" + kMemoryOnly);
        return nullptr;
    }
    Log::Error(kept + " and started a fresh store");
    return std::move(fresh.store);
}

}  // namespace engine
