#include "engine/platform/SqliteCheckpointer.h"

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// A few hundred small commits make a WAL of about a megabyte; the timer catches the
// writes that trickle in below that.
constexpr int kWritesPerCheckpoint = 256;
constexpr std::chrono::seconds kCheckpointInterval{3};

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(sqlite::Database connection, std::filesystem::path backupFile)
    : connection_(std::move(connection)), backupFile_(std::move(backupFile)), worker_([this] { Run(); }) {}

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
    // An existing backup is kept until this session writes: a store just refilled from a
    // damaged file is not complete at this moment.
    std::error_code ignored;
    if (!std::filesystem::exists(backupFile_, ignored)) BackUp();
    auto lastBackup = std::chrono::steady_clock::now();
    bool backupBehind = false;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait_for(lock, kCheckpointInterval,
                       [this] { return stopping_ || pendingWrites_ >= kWritesPerCheckpoint; });
        if (stopping_) {
            // The store is closing: the backup takes this session's last changes along.
            if (backupBehind || pendingWrites_ > 0) BackUp();
            return;
        }
        if (pendingWrites_ == 0) continue;
        pendingWrites_ = 0;
        lock.unlock();
        // PASSIVE never waits for the game's connection. A pass that could not finish is
        // simply picked up by the next one; nothing is logged here because the log
        // belongs to the game thread.
        sqlite3_wal_checkpoint_v2(connection_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
        backupBehind = true;
        if (std::chrono::steady_clock::now() - lastBackup >= kBackupInterval) {
            BackUp();
            lastBackup = std::chrono::steady_clock::now();
            backupBehind = false;
        }
        lock.lock();
    }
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
