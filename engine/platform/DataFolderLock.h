#pragma once

#include <filesystem>

namespace engine {

// Keeps a data folder to one process at a time, so two copies of a game never write over
// each other's progress: an advisory lock on a file in the folder, held while this lives.
// The kernel drops it when the process ends however it ends, so a killed process never
// leaves the folder locked, and programs the process starts do not inherit it.
class DataFolderLock {
public:
    // Creates the folder when needed. A folder that cannot hold the lock file (read-only,
    // say) is not refused, since nothing can be written there either: the process goes on
    // without the lock, with a warning.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // True when another holder has the folder; this process should leave it alone.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int file_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine
