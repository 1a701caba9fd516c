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
// pause in the writes, since beside a stream of commits its fsyncs and its locks on the
// shared index hold commits up, but never long: a save every frame never pauses, and the
// WAL would grow all session. Such writes get their pass in a short gap between two saves,
// and once it copied every frame the worker starts the WAL over, so the file never grows
// past what a few seconds of saves write. It is not cut back: the truncate would hold the
// log's write lock for tens of milliseconds, and the next save would wait. The same worker keeps a last good copy of the store in backupFile, made at
// the first pause when there is none, at most every kBackupInterval while writes come in
// and when it stops after writes, for when the file itself is lost.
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
    // Returns true once no write came in for `quiet`; false after `longest` without such a
    // pause, or when stopping.
    bool WaitForQuiet(std::chrono::steady_clock::duration quiet, std::chrono::steady_clock::duration longest);
    // A long pause if one comes soon, else a short gap, else none.
    void WaitForPause();
    // One PASSIVE pass, then the WAL started over when it copied every frame. False when a
    // save got in its way, so another pass is worth it soon.
    bool CopyLog();
    // True when the WAL starts over, from this commit or from a save just before it.
    bool StartNextLog(int framesBefore);
    void BackUpWhenDue();
    void BackUp();

    sqlite::Database connection_;
    std::filesystem::path backupFile_;
    WakeSignal wake_;
    std::atomic<int> pendingWrites_ = 0;
    // When the last write was noted, as a steady_clock count; the start counts as one.
    std::atomic<std::chrono::steady_clock::rep> lastWrite_;
    std::atomic<bool> stopping_ = false;
    // Only the worker touches these.
    int framesAfterCommit_ = 0;  // Frames in the WAL after the worker's own last commit.
    std::chrono::steady_clock::time_point lastBackup_;
    bool backupBehind_ = false;
    std::thread worker_;  // Last, so it starts once everything above exists.
};

}  // namespace engine
