#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

using engine::DataFolderLock;

class DataFolderLockTest : public TempFolderTest {
protected:
    std::filesystem::path data() const { return folder() / "data"; }
};

TEST_F(DataFolderLockTest, ASecondLockIsRefusedWhileTheFirstIsHeldAndGrantedOnceItIsLetGo) {
    std::optional<DataFolderLock> first;
    first.emplace(data());  // the folder does not exist yet
    EXPECT_FALSE(first->heldElsewhere());
    EXPECT_TRUE(DataFolderLock(data()).heldElsewhere());
    EXPECT_TRUE(DataFolderLock(data()).heldElsewhere()) << "a refused lock let go of the first's";

    first.reset();
    const DataFolderLock again(data());
    EXPECT_FALSE(again.heldElsewhere());
    EXPECT_TRUE(DataFolderLock(data()).heldElsewhere()) << "the lock granted after the first is not held";
}

TEST_F(DataFolderLockTest, LocksOfDifferentFoldersAreIndependent) {
    const DataFolderLock one(data() / "one");
    const DataFolderLock other(data() / "other");
    const DataFolderLock parent(data());
    EXPECT_FALSE(one.heldElsewhere());
    EXPECT_FALSE(other.heldElsewhere());
    EXPECT_FALSE(parent.heldElsewhere());
}

// A program started while the lock is held, such as a browser opening a link, goes on
// after the game and must not keep the folder locked.
TEST_F(DataFolderLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
    std::optional<DataFolderLock> held;
    held.emplace(data());
    char sleep[] = "sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, argv[0], nullptr, nullptr, argv, environ), 0);
    held.reset();
    EXPECT_FALSE(DataFolderLock(data()).heldElsewhere());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// Nothing can be written there, so there is nothing to keep another copy from: the lock
// goes without its file, refuses no one and says so in a warning, not an error.
TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileRefusesNoOne) {
    const int result = RunWithFolderReadOnly([this] {
        engine::LogCapture log;
        const DataFolderLock first(folder());
        const DataFolderLock second(folder());
        if (first.heldElsewhere() || second.heldElsewhere()) return 11;
        if (!log.errors().empty()) return 12;
        return log.contains((folder() / "instance.lock").string()) ? 0 : 13;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists(folder() / "instance.lock"));
}

}  // namespace
