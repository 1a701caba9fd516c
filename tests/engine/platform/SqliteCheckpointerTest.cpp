#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqliteCheckpointer.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace {

class SqliteCheckpointer : public TempFolderTest {
protected:
    std::uintmax_t WalSize() const {
        std::filesystem::path wal = storeFile();
        wal += "-wal";
        std::error_code missing;
        const std::uintmax_t size = std::filesystem::file_size(wal, missing);
        return missing ? 0 : size;
    }
};

// A save every few milliseconds, as a game saving each frame does, never leaves the worker
// the pause it waits for. Unchecked, each save adds a 4 KiB frame and 1,000 saves make a
// 4 MB WAL; the worker must copy it and start it over while the saves go on.
TEST_F(SqliteCheckpointer, WalStaysSmallUnderSavesThatNeverPause) {
    constexpr int kSaves = 1000;
    auto store = engine::PreferencesStore::OpenFolder(folder());
    std::uintmax_t largest = 0;
    for (int i = 1; i <= kSaves; ++i) {
        store->SetInt("coins", i);
        largest = std::max(largest, WalSize());
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    EXPECT_LE(largest, 1024u * 1024u);

    store.reset();
    EXPECT_EQ(engine::PreferencesStore::OpenFolder(folder())->GetInt("coins"), kSaves);
}

}  // namespace
