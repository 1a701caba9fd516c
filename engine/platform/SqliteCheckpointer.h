#pragma once

#include "engine/platform/SqliteHandles.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

// Moves WAL pages into the database file from a worker thread with its own connection,
// so the game's connection can keep SQLite's automatic checkpoint off: that one runs
// inside a commit and stalls it for tens of milliseconds now and then. The same worker
// keeps a last good copy of the store in backupFile, made at the start when there is none,
// at most every kBackupInterval while writes come in and when it stops after writes, for
// when the file itself is lost.
class SqliteCheckpointer {
public:
    static constexpr std::chrono::seconds kBackupInterval{30};

    // Takes a second connection to the same file; only the worker uses it from now on.
    SqliteCheckpointer(sqlite::Database connection, std::filesystem::path backupFile);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Called after each committed write; wakes the worker once enough have piled up.
    void NoteWrite();

private:
    void Run();
    void BackUp();

    sqlite::Database connection_;
    std::filesystem::path backupFile_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pendingWrites_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // Last, so it starts once everything above exists.
};

}  // namespace engine
