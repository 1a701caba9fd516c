#include "engine/platform/SqliteCheckpointer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Sixty-odd small commits make a quarter megabyte of WAL; the timer catches the writes
// that trickle in below that.
constexpr int kWritesPerCheckpoint = 64;
constexpr std::chrono::seconds kCheckpointInterval{3};
// Far apart for a stream of saves, short beside the gaps between the game's.
constexpr std::chrono::milliseconds kQuietTime{20};
// Saves that never pause that long, one a frame, get a pass in the next gap at least this
// long, which leaves the pass most of the gap. Each wait for either gap ends in kLongestWait.
constexpr std::chrono::milliseconds kShortQuietTime{1};
constexpr std::chrono::milliseconds kLongestWait{50};

int NoteFrames(void* frames, sqlite3*, const char*, int count) {
    *static_cast<int*>(frames) = count;
    return SQLITE_OK;
}

using Clock = std::chrono::steady_clock;

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(sqlite::Database connection, std::filesystem::path backupFile)
    : connection_(std::move(connection)),
      backupFile_(std::move(backupFile)),
      lastWrite_(Clock::now().time_since_epoch().count()),
      worker_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    stopping_ = true;
    wake_.Give();
    worker_.join();
}

void SqliteCheckpointer::NoteWrite() {
    lastWrite_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    if (pendingWrites_.fetch_add(1, std::memory_order_relaxed) + 1 == kWritesPerCheckpoint) wake_.Give();
}

bool SqliteCheckpointer::WaitForQuiet(Clock::duration quiet, Clock::duration longest) {
    const Clock::time_point giveUp = Clock::now() + longest;
    while (!stopping_) {
        const Clock::time_point now = Clock::now();
        const Clock::duration sinceWrite =
            now.time_since_epoch() - Clock::duration(lastWrite_.load(std::memory_order_relaxed));
        if (sinceWrite >= quiet) return true;
        if (now >= giveUp) return false;
        wake_.WaitFor(std::min(quiet - sinceWrite, giveUp - now));
    }
    return false;
}

void SqliteCheckpointer::WaitForPause() {
    if (!WaitForQuiet(kQuietTime, kLongestWait)) WaitForQuiet(kShortQuietTime, kLongestWait);
}

void SqliteCheckpointer::Run() {
    // Also replaces the connection's automatic checkpoint, which would only repeat ours.
    sqlite3_wal_hook(connection_.get(), NoteFrames, &framesAfterCommit_);
    // An existing backup is kept until this session writes: a store just refilled from a
    // damaged file is not complete at this moment. A missing one is made at the first
    // pause, since reading the store beside the game's first saves would hold them up.
    std::error_code ignored;
    if (!std::filesystem::exists(backupFile_, ignored)) {
        WaitForPause();
        BackUp();
    }
    lastBackup_ = Clock::now();
    while (!stopping_) {
        wake_.WaitFor(kCheckpointInterval);
        if (pendingWrites_ == 0) continue;
        WaitForPause();
        // A save that lands in a pass keeps the WAL from starting over; the pass after it
        // has only that save's frames to copy.
        while (!stopping_ && pendingWrites_.exchange(0) > 0) {
            const bool done = CopyLog();
            BackUpWhenDue();
            if (done) break;
            WaitForQuiet(kShortQuietTime, kLongestWait);
        }
    }
    // The store is closing: the backup takes this session's last changes along.
    if (backupBehind_ || pendingWrites_ > 0) BackUp();
}

void SqliteCheckpointer::BackUpWhenDue() {
    backupBehind_ = true;
    if (Clock::now() - lastBackup_ < kBackupInterval) return;
    BackUp();
    lastBackup_ = Clock::now();
    backupBehind_ = false;
}

// PASSIVE never waits for the game's connection. Nothing is logged here because the log
// belongs to the game thread.
bool SqliteCheckpointer::CopyLog() {
    int logFrames = 0;
    int copiedFrames = 0;
    const int code = sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                               &copiedFrames);
    // Another checkpoint running or a failing disk: the next turn tries again.
    if (code != SQLITE_OK || logFrames <= 0) return true;
    return copiedFrames == logFrames && pendingWrites_ == 0 && StartNextLog(logFrames);
}

// Once every frame is copied, the next commit starts the WAL over and first syncs its new
// header. Committed from here, that fsync is the worker's and not the game's next save.
// The commit rewrites the unchanged user_version. It never waits: while the game is in a
// write it is refused, and that save may start the WAL over itself.
bool SqliteCheckpointer::StartNextLog(int framesBefore) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(connection_.get(), "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK) return false;
    const sqlite::Statement read(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return false;
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(sqlite3_column_int(raw, 0));
    sqlite3_reset(raw);
    framesAfterCommit_ = std::numeric_limits<int>::max();
    if (sqlite3_exec(connection_.get(), rewrite.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // Appended, this commit's frame comes after every frame the pass saw.
    return framesAfterCommit_ <= framesBefore;
}

// Written beside the backup and checked before it takes the backup's place, so a kill or
// a bad copy never leaves less than the previous backup.
void SqliteCheckpointer::BackUp() {
    std::filesystem::path fresh = backupFile_;
    fresh += "-new";
    std::error_code ignored;
    std::filesystem::remove(fresh, ignored);
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(fresh.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    sqlite::Database copy(raw);
    if (code == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", connection_.get(), "main");
        code = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy.get());
        if (backup) sqlite3_backup_finish(backup);
    }
    bool good = code == SQLITE_DONE;
    if (good) {
        sqlite3_stmt* check = nullptr;
        good = sqlite3_prepare_v2(copy.get(), "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
               sqlite3_step(check) == SQLITE_ROW &&
               std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
    }
    copy.reset();
    if (good) std::filesystem::rename(fresh, backupFile_, ignored);
    else std::filesystem::remove(fresh, ignored);
}

}  // namespace engine
