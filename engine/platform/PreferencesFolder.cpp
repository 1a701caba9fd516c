#include "engine/platform/PreferencesFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/platform/SqliteRows.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "prefs.sqlite";
constexpr const char* kMemoryOnly = "; preferences are kept in memory only for this run";

// Moved with the file: a leftover WAL replayed onto a fresh store would corrupt it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// "prefs.sqlite.damaged-<time>" is a copy moved aside; ".read-back-" marks one whose keys
// the store has taken back.
constexpr std::string_view kDamagedMark = ".damaged-";
constexpr std::string_view kReadBackMark = ".read-back-";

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
    const std::string base = std::string(kDamagedMark) + UtcStamp();
    fs::path candidate = WithSuffix(file, base);
    std::error_code ignored;
    for (int n = 2; fs::exists(candidate, ignored); ++n) candidate = WithSuffix(file, base + "-" + std::to_string(n));
    return candidate;
}

// Empty when it worked.
std::string MoveWithCompanions(const fs::path& file, const fs::path& target) {
    std::error_code error;
    for (const char* companion : kCompanions) {
        const fs::path from = WithSuffix(file, companion);
        if (!fs::exists(from, error)) continue;
        fs::rename(from, WithSuffix(target, companion), error);
        if (error) return from.string() + ": " + error.message();
    }
    fs::rename(file, target, error);
    return error ? error.message() : std::string();
}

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

// The stored progress of a file that cannot be written now: a full disk, an I/O error, a
// lock, a read-only file or folder. It reads as stored, and the changes wait in memory;
// each write the store tries opens the file again, and once that works they are saved,
// with whatever was owed to the file from before. Its tables' rows are not shown, so the
// rows the game writes meanwhile, made without them, never take their place.
class WaitingPreferences final : public PreferencesBackend {
public:
    WaitingPreferences(fs::path file, std::vector<RowTable> tables, sqlite::ReadableKeys stored, PreferenceWrites owed)
        : file_(std::move(file)), tables_(std::move(tables)), shown_(std::move(stored.values)),
          shownAll_(stored.problem.empty()), owed_(std::move(owed)) {}

    std::map<std::string, PreferenceValue> LoadAll() override { return shown_; }

    bool Write(const PreferenceWrites& writes) override {
        if (!open_ && !Reopen()) return false;
        PreferenceWrites all = owed_;
        if (writes.removeAll) all = writes;
        else for (const auto& [key, value] : writes.changes) all.Add(key, value);
        for (const std::string& key : neverShown_) all.changes.erase(key);
        all.tables.clear();
        if (all.empty() || open_->Write(all)) {
            owed_.Clear();
            return true;
        }
        return false;
    }

private:
    bool Reopen() {
        if (gaveUp_ || !WhyNotWritable(file_.parent_path(), file_).empty()) return false;
        SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file_, tables_);
        if (opened.failure == SqlitePreferences::Failure::FileDamaged) {
            Log::Error("preferences: " + file_.string() + " turned out damaged (" + opened.problem +
                       "); it is left for the next start to mend" + kMemoryOnly);
            gaveUp_ = true;
        }
        if (!opened.store) return false;
        open_ = std::move(opened.store);
        if (!shownAll_) FindWhatWasNeverShown();
        return true;
    }

    // A key the file holds that could not be read at the start was shown as missing, so
    // whatever the game stores for it this run was made without it: the file's value stays.
    void FindWhatWasNeverShown() {
        for (const auto& [key, value] : open_->LoadAll()) {
            if (shown_.contains(key)) continue;
            neverShown_.push_back(key);
            Log::Warning("preferences: kept the stored '" + key + "', which could not be read when the game started");
        }
    }

    fs::path file_;
    std::vector<RowTable> tables_;
    std::map<std::string, PreferenceValue> shown_;
    bool shownAll_;
    PreferenceWrites owed_;
    std::unique_ptr<SqlitePreferences> open_;
    std::vector<std::string> neverShown_;
    bool gaveUp_ = false;
};

std::unique_ptr<PreferencesBackend> WaitForFile(const fs::path& file, const std::vector<RowTable>& tables,
                                                const std::string& why) {
    sqlite::ReadableKeys stored = sqlite::ReadReadableKeys(file);
    std::string line = "preferences: " + file.string() + " cannot be written now (" + why + "); showing the " +
                       std::to_string(stored.values.size()) + " stored keys";
    if (!stored.problem.empty()) line += " that could be read (" + stored.problem + ")";
    Log::Error(line + ", and this run's changes are kept in memory and saved once it can be written");
    return std::make_unique<WaitingPreferences>(file, tables, std::move(stored), PreferenceWrites{});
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

PreferenceWrites AllOf(const std::map<std::string, PreferenceValue>& values) {
    PreferenceWrites writes;
    for (const auto& [key, value] : values) writes.Add(key, value);
    return writes;
}

// Copies moved aside as damaged, newest first; their companions are not copies of their own.
std::vector<fs::path> DamagedCopies(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kDamagedMark);
    std::vector<fs::path> copies;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        const bool companion = std::any_of(std::begin(kCompanions), std::end(kCompanions),
                                           [&](const char* suffix) { return name.ends_with(suffix); });
        if (name.starts_with(prefix) && !companion) copies.push_back(entry.path());
    }
    std::sort(copies.rbegin(), copies.rend());
    return copies;
}

// What the store lacks is taken from the copies moved aside as damaged by earlier starts,
// so a copy set aside wrongly gives its progress back. A copy read to its
// end is renamed as read back, so a key deleted later does not come back again.
void ReadBackDamagedCopies(const fs::path& file, SqlitePreferences& store) {
    const std::vector<fs::path> copies = DamagedCopies(file);
    if (copies.empty()) return;
    std::map<std::string, PreferenceValue> values = store.LoadAll();
    PreferenceWrites lacking;
    std::vector<fs::path> readToTheEnd;
    for (const fs::path& copy : copies) {
        const sqlite::ReadableKeys keys = sqlite::ReadReadableKeys(copy);
        for (const auto& [key, value] : keys.values) {
            if (values.emplace(key, value).second) lacking.Add(key, value);
        }
        if (keys.problem.empty()) readToTheEnd.push_back(copy);
    }
    if (!lacking.empty()) {
        if (!store.Write(lacking)) return;
        Log::Warning("preferences: took " + std::to_string(lacking.changes.size()) +
                     " keys the store lacked from copies moved aside as damaged");
    }
    for (const fs::path& copy : readToTheEnd) {
        std::string name = copy.filename().string();
        name.replace(file.filename().string().size(), kDamagedMark.size(), kReadBackMark);
        MoveWithCompanions(copy, copy.parent_path() / name);
    }
}

// A damaged file gives what it can, over its backup's, to a fresh store in its place.
std::unique_ptr<PreferencesBackend> ReplaceDamaged(const fs::path& file, const std::vector<RowTable>& tables,
                                                   const std::string& problem) {
    const std::string damaged = "preferences: " + file.string() + " is damaged (" + problem + ")";
    std::string salvageNote;
    std::map<std::string, PreferenceValue> salvaged = Salvage(file, salvageNote);
    const fs::path target = FreeDamagedName(file);
    if (const std::string error = MoveWithCompanions(file, target); !error.empty()) {
        Log::Error(damaged + " and could not be moved aside (" + error + "); showing the " + salvageNote +
                   kMemoryOnly);
        return std::make_unique<WaitingPreferences>(file, tables, sqlite::ReadableKeys{std::move(salvaged), {}},
                                                    PreferenceWrites{});
    }
    const std::string kept = damaged + "; moved it to " + target.string();
    SqlitePreferences::OpenResult fresh = SqlitePreferences::Open(file, tables);
    if (!fresh.store || !fresh.store->Write(AllOf(salvaged))) {
        Log::Error(kept + " but cannot fill a fresh store yet" + (fresh.store ? "" : " (" + fresh.problem + ")") +
                   "; showing the " + salvageNote + ", saved once it can be written");
        PreferenceWrites owed = AllOf(salvaged);
        return std::make_unique<WaitingPreferences>(file, tables, sqlite::ReadableKeys{std::move(salvaged), {}},
                                                    std::move(owed));
    }
    Log::Error(kept + " and started a fresh store with " + salvageNote);
    return std::move(fresh.store);
}

}  // namespace

std::unique_ptr<PreferencesBackend> OpenPreferencesFolder(const fs::path& folder, const std::vector<RowTable>& tables) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("preferences: cannot create folder " + folder.string() + ": " + error.message() + kMemoryOnly);
        return nullptr;
    }

    const fs::path file = folder / kFileName;
    if (const std::string why = WhyNotWritable(folder, file); !why.empty()) return WaitForFile(file, tables, why);
    SqlitePreferences::OpenResult opened = SqlitePreferences::Open(file, tables);
    if (opened.store) {
        ReadBackDamagedCopies(file, *opened.store);
        return std::move(opened.store);
    }
    if (opened.failure == SqlitePreferences::Failure::Unavailable) return WaitForFile(file, tables, opened.problem);
    return ReplaceDamaged(file, tables, opened.problem);
}

}  // namespace engine
