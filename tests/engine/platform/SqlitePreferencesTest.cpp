#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferences.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class SqlitePreferences : public TempFolderTest {};

engine::PreferenceWrites One(const std::string& key, engine::PreferenceValue value) {
    engine::PreferenceWrites writes;
    writes.Add(key, std::move(value));
    return writes;
}

// The game's connection never checkpoints; the worker must, or the WAL grows all session.
TEST_F(SqlitePreferences, CheckpointsInTheBackground) {
    auto opened = engine::SqlitePreferences::Open(storeFile());
    ASSERT_TRUE(opened.store) << opened.problem;
    for (int i = 0; i < 300; ++i) opened.store->Write(One("Mission" + std::to_string(i), i));

    // The database file itself, not the WAL, ends up holding the last key while the
    // store stays open. Waits for the worker, never measures it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ReadBytes(storeFile()).find("Mission299") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_NE(ReadBytes(storeFile()).find("Mission299"), std::string::npos);
    EXPECT_EQ(opened.store->LoadAll().size(), 300u);
}

// The WAL header's salt, which changes each time the WAL starts over.
std::string WalSalt(const std::filesystem::path& store) {
    std::filesystem::path wal = store;
    wal += "-wal";
    return ReadBytes(wal).substr(16, 8);
}

// Once the worker has copied every frame into the file, it starts the WAL over with a
// commit of its own, so the fsync of the new header is not the game's next save's.
TEST_F(SqlitePreferences, WorkerStartsTheWalOverAfterAPause) {
    auto opened = engine::SqlitePreferences::Open(storeFile());
    ASSERT_TRUE(opened.store) << opened.problem;
    for (int i = 0; i < 300; ++i) opened.store->Write(One("Mission" + std::to_string(i), i));
    const std::string firstSalt = WalSalt(storeFile());
    ASSERT_EQ(firstSalt.size(), 8u);

    // Nothing is saved while waiting: only the worker can start the WAL over.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (WalSalt(storeFile()) == firstSalt && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string restartedSalt = WalSalt(storeFile());
    EXPECT_NE(restartedSalt, firstSalt);
    EXPECT_NE(ReadBytes(storeFile()).find("Mission299"), std::string::npos);

    // The next save goes on in the WAL the worker started.
    opened.store->Write(One("coins", 5));
    EXPECT_EQ(WalSalt(storeFile()), restartedSalt);
    opened.store.reset();
    const auto reopened = engine::PreferencesStore::OpenFolder(folder());
    EXPECT_EQ(reopened->GetInt("coins"), 5);
    EXPECT_EQ(reopened->GetInt("Mission299"), 299);
    EXPECT_EQ(reopened->entries().size(), 301u);
}

// A save that meets another connection's write waits for it instead of being lost.
TEST_F(SqlitePreferences, SaveWaitsOutAShortWrite) {
    auto opened = engine::SqlitePreferences::Open(storeFile());
    ASSERT_TRUE(opened.store) << opened.problem;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread finisher([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        engine::LogCapture capture;
        opened.store->Write(One("coins", 7));
        EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
    }
    finisher.join();
    sqlite3_close(other);
    opened.store.reset();
    EXPECT_EQ(engine::PreferencesStore::OpenFolder(folder())->GetInt("coins"), 7);
}

// Another process holding the file is no damage: the file must stay where it is, the
// stored progress shows, and this run's changes are saved once the lock is gone.
TEST_F(SqlitePreferences, LockedFileIsLeftAloneAndSavedToLater) {
    engine::PreferencesStore::OpenFolder(folder())->SetInt("coins", 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        engine::LogCapture capture;
        const auto store = engine::PreferencesStore::OpenFolder(folder());
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors().front().find("cannot be written now"), std::string::npos) << capture.errors().front();
        EXPECT_EQ(store->GetInt("coins"), 5);
        store->SetInt("coins", 8);
        EXPECT_TRUE(store->HasUnsavedChanges());

        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
        store->RetryUnsaved(std::chrono::steady_clock::now() + engine::PreferencesStore::kRetryInterval);
        EXPECT_FALSE(store->HasUnsavedChanges());
    }

    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(engine::PreferencesStore::OpenFolder(folder())->GetInt("coins"), 8);
}

}  // namespace
