#pragma once

#include "engine/platform/SqliteHandles.h"
#include "engine/platform/WakeSignal.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace engine {

// Moves WAL pages into the database file from a worker thread with its own connection,
// so the game's connection can keep SQLite's automatic checkpoint off: that one runs
// inside a commit and stalls it for tens of milliseconds now and then. A pass waits for a
// pause in the writes: run beside a stream of commits, its fsync of the WAL and its locks
// on the shared index hold commits up for milliseconds, and it could not let the WAL
// start over anyway while commits keep coming; such a stream grows the WAL until it
// pauses. The same worker keeps a last good copy of the store in backupFile, made at the
// first pause when there is none, at most every kBackupInterval while writes come in and when
// it stops after writes, for when the file itself is lost.
class SqliteCheckpointer {
public:
    static constexpr std::chrono::seconds kBackupInterval{30};

    // Takes a second connection to the same file; only the worker uses it from now on.
    SqliteCheckpointer(sqlite::Database connection, std::filesystem::path backupFile);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Called after each committed write; wakes the worker once enough have piled up.
    // Takes no lock.
    void NoteWrite();

private:
    void Run();
    // Returns once no write came in for kQuietTime, or when stopping.
    void WaitForPause();
    void StartNextLog();
    void BackUp();

    sqlite::Database connection_;
    std::filesystem::path backupFile_;
    WakeSignal wake_;
    std::atomic<int> pendingWrites_ = 0;
    // When the last write was noted, as a steady_clock count; the start counts as one.
    std::atomic<std::chrono::steady_clock::rep> lastWrite_;
    std::atomic<bool> stopping_ = false;
    std::thread worker_;  // Last, so it starts once everything above exists.
};

}  // namespace engine
