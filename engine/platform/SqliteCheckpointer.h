#pragma once

#include "engine/platform/SqliteHandles.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

// Moves WAL pages into the database file from a worker thread with its own connection,
// so the game's connection can keep SQLite's automatic checkpoint off: that one runs
// inside a commit and stalls it for tens of milliseconds now and then.
class SqliteCheckpointer {
public:
    // Takes a second connection to the same file; only the worker uses it from now on.
    explicit SqliteCheckpointer(sqlite::Database connection);
    ~SqliteCheckpointer();
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Called after each committed write; wakes the worker once enough have piled up.
    void NoteWrite();

private:
    void Run();

    sqlite::Database connection_;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pendingWrites_ = 0;
    bool stopping_ = false;
    std::thread worker_;  // Last, so it starts once everything above exists.
};

}  // namespace engine
