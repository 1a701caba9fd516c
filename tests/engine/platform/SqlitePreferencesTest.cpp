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

// The game's connection never checkpoints; the worker must, or the WAL grows all session.
TEST_F(SqlitePreferences, CheckpointsInTheBackground) {
    auto opened = engine::SqlitePreferences::Open(storeFile());
    ASSERT_TRUE(opened.store) << opened.problem;
    for (int i = 0; i < 300; ++i) opened.store->Put("Mission" + std::to_string(i), i);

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

// Another process holding the file is no damage: the file must stay where it is.
TEST_F(SqlitePreferences, LockedFileIsLeftAlone) {
    engine::PreferencesStore::OpenFolder(folder())->SetInt("coins", 5);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        engine::LogCapture capture;
        const auto store = engine::PreferencesStore::OpenFolder(folder());
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors().front().find("memory only"), std::string::npos) << capture.errors().front();
        EXPECT_TRUE(store->entries().empty());
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(engine::PreferencesStore::OpenFolder(folder())->GetInt("coins"), 5);
}

}  // namespace
