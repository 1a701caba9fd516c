/*
 * Picks the backend for a preferences folder by trying the best outcome first and falling back
 * step by step. A folder or file without write access is read once into a backend that ignores
 * writes. Otherwise the SQLite store is opened, and only a result other than Unavailable starts a
 * rescue: read the keys, move the files aside, open a new store at the same path, and put the keys
 * in. The rescue needs that order, because the keys are read from the original path and the new
 * store needs that path free.
 */
#include "engine/platform/PreferencesFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/SqliteRows.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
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

// Appends to the file name itself, where the / operator would start a new path component:
// "prefs.sqlite" with "-wal" gives "prefs.sqlite-wal".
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
    // A second damaged file within the same second gets "-2" after the stamp, the next "-3". If
    // exists() itself fails it returns false, which ends the loop with the current candidate.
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
    // Companions go first and the database last, so a failed companion rename returns with the
    // database still under its own name. Companions that don't exist are skipped.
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

// The stored progress of a folder the game may not change: it reads as stored, and this
// run's changes live in memory beside it.
class ReadOnlyPreferences final : public PreferencesBackend {
public:
    explicit ReadOnlyPreferences(std::map<std::string, PreferenceValue> values) : values_(std::move(values)) {}
    std::map<std::string, PreferenceValue> LoadAll() override { return values_; }
    void Put(const std::string&, const PreferenceValue&) override {}
    void Remove(const std::string&) override {}
    void RemoveAll() override {}

private:
    std::map<std::string, PreferenceValue> values_;
};

// Empty when the folder, and the file if there is one, can be written.
std::string WhyNotWritable(const fs::path& folder, const fs::path& file) {
    std::error_code ignored;
    // The folder matters as well as the file: SQLite creates its journal files there, and renaming
    // a damaged file changes the folder.
    if (access(folder.c_str(), W_OK) != 0) return std::strerror(errno);
    // A file that doesn't exist yet is no obstacle, since opening the store creates it.
    if (fs::exists(file, ignored) && access(file.c_str(), W_OK) != 0) return std::strerror(errno);
    return {};
}

std::unique_ptr<PreferencesBackend> OpenReadOnly(const fs::path& file, const std::string& why) {
    sqlite::ReadableKeys stored = sqlite::ReadReadableKeys(file);
    std::string line = "preferences: " + file.string() + " cannot be written (" + why + "); showing the " +
                       std::to_string(stored.values.size()) + " stored keys";
    if (!stored.problem.empty()) line += " that could be read (" + stored.problem + ")";
    Log::Error(line + ", and this run's changes are kept in memory only");
    return std::make_unique<ReadOnlyPreferences>(std::move(stored.values));
}

// Every key the damaged file still gives, over its last good backup's.
std::map<std::string, PreferenceValue> Salvage(const fs::path& file, std::string& told) {
    sqlite::ReadableKeys salvaged = sqlite::ReadReadableKeys(file);
    std::error_code ignored;
    const fs::path backup = BackupFileOf(file);
    sqlite::ReadableKeys backedUp;
    if (fs::exists(backup, ignored)) backedUp = sqlite::ReadReadableKeys(backup);
    // Counted before the merge, so the backup's share can be told apart afterwards.
    const std::size_t fromFile = salvaged.values.size();
    // merge() adds only keys that are absent, so the file's newer values win. With a=1, b=2 in the
    // file and b=5, c=3 in the backup, the result is a=1, b=2, c=3, reported as 2 keys from the
    // file and 1 from the backup.
    salvaged.values.merge(backedUp.values);
    told = std::to_string(fromFile) + " keys read from it and " + std::to_string(salvaged.values.size() - fromFile) +
           " from its last backup";
    return std::move(salvaged.values);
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
    // Tested before Open, which would otherwise try to create or write the file.
    if (const std::string why = WhyNotWritable(folder, file); !why.empty()) return OpenReadOnly(file, why);
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file);
    if (opened.store) return std::move(opened.store);
    const std::string what = "preferences: " + file.string();
    // The trouble lies outside the file's contents, such as a full disk or a lock held elsewhere,
    // so the file stays where it is and the null return makes the store memory-only.
    if (opened.failure == SqlitePreferences::Failure::Unavailable) {
        Log::Error(what + " cannot be used (" + opened.problem + ")" + kMemoryOnly);
        return nullptr;
    }

    const std::string damaged = what + " is damaged (" + opened.problem + ")";
    std::string salvageNote;
    // Must run before MoveAside: it reads the file under its original name, and takes the backup's
    // name from it too.
    const std::map<std::string, PreferenceValue> salvaged = Salvage(file, salvageNote);
    const Moved moved = MoveAside(file);
    if (!moved.to) {
        Log::Error(damaged + " and could not be moved aside (" + moved.error + "); showing the " + salvageNote +
                   kMemoryOnly);
        // The damaged file keeps its name here, so no new store can be opened; the game still sees
        // the rescued values for this run.
        return std::make_unique<ReadOnlyPreferences>(salvaged);
    }
    const std::string kept = damaged + "; moved it to " + moved.to->string();
    // The path is free now, so this second Open creates an empty database with a new table.
    SqlitePreferences::OpenResult fresh = SqlitePreferences::Open(file);
    if (!fresh.store) {
        Log::Error(kept + " but cannot start a fresh store (" + fresh.problem + "); showing the " + salvageNote +
                   kMemoryOnly);
        return std::make_unique<ReadOnlyPreferences>(salvaged);
    }
    // Each Put is a commit of its own. The keys have to be in the file before it is returned,
    // because the store fills its memory from LoadAll.
    for (const auto& [key, value] : salvaged) fresh.store->Put(key, value);
    Log::Error(kept + " and started a fresh store with " + salvageNote);
    return std::move(fresh.store);
}

}  // namespace engine
