#include "engine/platform/SqliteCheckpointer.h"

#include <chrono>
#include <utility>

namespace engine {
namespace {

// A few hundred small commits make a WAL of about a megabyte; the timer catches the
// writes that trickle in below that.
constexpr int kWritesPerCheckpoint = 256;
constexpr std::chrono::seconds kCheckpointInterval{3};

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(sqlite::Database connection)
    : connection_(std::move(connection)), worker_([this] { Run(); }) {}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void SqliteCheckpointer::NoteWrite() {
    bool wakeNow = false;
    {
        const std::lock_guard lock(mutex_);
        wakeNow = ++pendingWrites_ == kWritesPerCheckpoint;
    }
    if (wakeNow) wake_.notify_one();
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kCheckpointInterval,
                       [this] { return stopping_ || pendingWrites_ >= kWritesPerCheckpoint; });
        if (stopping_) return;
        if (pendingWrites_ == 0) continue;
        pendingWrites_ = 0;
        lock.unlock();
        // PASSIVE never waits for the game's connection. A pass that could not finish is
        // simply picked up by the next one; nothing is logged here because the log
        // belongs to the game thread.
        sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
        lock.lock();
    }
}

}  // namespace engine
