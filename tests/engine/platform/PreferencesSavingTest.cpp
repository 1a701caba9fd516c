/*
 * Checks when preference changes reach storage: grouped by transactions, held back after a refused
 * write, retried later, and kept through a kill or a full disk. The first tests put a recording
 * backend behind the store and look at the batches it was handed. The later ones open a real store
 * in a temporary folder, disturb it, then open the folder again to see what the file kept. Since a
 * store makes its last save as it closes, the inner blocks that end a store's life are part of
 * what is tested.
 */
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::PreferenceValue;
using engine::PreferenceWrites;
using Entries = std::map<std::string, PreferenceValue>;
using Clock = std::chrono::steady_clock;

// Keeps every write it is handed, and can be told to refuse them, as a full disk would.
class RecordingBackend final : public engine::PreferencesBackend {
public:
    struct Record {
        // One element for each accepted Write call, so the size counts commits and not changed
        // keys. A refused call leaves no trace here.
        std::vector<PreferenceWrites> writes;
        bool refuse = false;
    };
    // Holds only a reference, because the store owns the backend and destroys it. The record must
    // outlive the store so that the test can still read it.
    explicit RecordingBackend(Record& record) : record_(record) {}
    std::map<std::string, PreferenceValue> LoadAll() override { return {{"coins", 100}}; }
    bool Write(const PreferenceWrites& writes) override {
        if (record_.refuse) return false;
        record_.writes.push_back(writes);
        return true;
    }

private:
    Record& record_;
};

// Gives the keys in the order that changes iterates them. The expectations list them
// alphabetically, whatever order they were set in.
std::vector<std::string> KeysOf(const PreferenceWrites& writes) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : writes.changes) keys.push_back(key);
    return keys;
}

class PreferencesSaving : public TempFolderTest {
protected:
    // Must stay declared before prefs: members are destroyed in reverse order, so a last write
    // made as the store closes still finds its record.
    RecordingBackend::Record record;
    engine::PreferencesStore prefs{std::make_unique<RecordingBackend>(record)};
};

TEST_F(PreferencesSaving, ATransactionIsOneWriteAndNestedOnesJoinIt) {
    {
        const engine::PreferencesStore::Transaction purchase(prefs);
        // The backend loads 100 coins, so this sets 60 inside the transaction.
        prefs.SetInt("coins", prefs.GetInt("coins") - 40);
        {
            const engine::PreferencesStore::Transaction inner(prefs);
            prefs.SetInt("level", 1);
        }
        EXPECT_TRUE(record.writes.empty()) << "an inner transaction committed on its own";
        // A delete followed by a set of the same key must collapse into its final state: one entry
        // for coins holding 60, not a removal.
        prefs.DeleteKey("coins");
        prefs.SetInt("coins", 60);
    }
    ASSERT_EQ(record.writes.size(), 1u);
    EXPECT_EQ(KeysOf(record.writes[0]), (std::vector<std::string>{"coins", "level"}));
    EXPECT_EQ(record.writes[0].changes.at("coins"), PreferenceValue(60));

    // With no transaction open, a set is a write of its own, so the count goes from 1 to 2 at
    // once.
    prefs.SetInt("single", 1);
    ASSERT_EQ(record.writes.size(), 2u);
    EXPECT_EQ(KeysOf(record.writes[1]), std::vector<std::string>{"single"});
}

TEST_F(PreferencesSaving, ATransactionLeftByAnErrorIsTakenBackWhole) {
    const engine::LogCapture capture;
    EXPECT_THROW(
        {
            const engine::PreferencesStore::Transaction purchase(prefs);
            prefs.SetInt("coins", 0);
            prefs.SetInt("level", 1);
            throw std::out_of_range("no such row");
        },
        std::out_of_range);
    // Memory must roll back too: coins is again the loaded 100, and level, which did not exist
    // before, is gone.
    EXPECT_EQ(prefs.entries(), (Entries{{"coins", 100}}));
    EXPECT_TRUE(record.writes.empty());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(capture.contains("taken back whole"));
}

TEST_F(PreferencesSaving, RefusedChangesWaitAndAreSavedTogether) {
    record.refuse = true;
    // Three refused sets touch two keys. The later value replaces the earlier one, so coins waits
    // as 102 and 101 is never written.
    prefs.SetInt("coins", 101);
    prefs.SetInt("level", 2);
    prefs.SetInt("coins", 102);
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_EQ(prefs.GetInt("coins"), 102) << "the game must go on with its own changes";

    record.refuse = false;
    // The backend would accept this write now, but a set made while older changes wait joins them
    // instead of going ahead alone.
    prefs.SetInt("clicks", 1);
    prefs.RetryUnsaved(Clock::now());
    EXPECT_TRUE(record.writes.empty()) << "tried again before the retry interval";
    // The time is passed in, so the test steps past the interval without sleeping.
    prefs.RetryUnsaved(Clock::now() + engine::PreferencesStore::kRetryInterval);
    ASSERT_EQ(record.writes.size(), 1u);
    EXPECT_EQ(KeysOf(record.writes[0]), (std::vector<std::string>{"clicks", "coins", "level"}));
    EXPECT_EQ(record.writes[0].changes.at("coins"), PreferenceValue(102));
    EXPECT_FALSE(prefs.HasUnsavedChanges());
}

TEST_F(PreferencesSaving, TheLastTryIsMadeWhenTheStoreCloses) {
    RecordingBackend::Record closing;
    closing.refuse = true;
    {
        engine::PreferencesStore store(std::make_unique<RecordingBackend>(closing));
        store.SetInt("coins", 7);
        // Nothing calls RetryUnsaved after this, so the write can only come from the store's
        // destructor at the end of the block.
        closing.refuse = false;
    }
    ASSERT_EQ(closing.writes.size(), 1u);
    EXPECT_EQ(closing.writes[0].changes.at("coins"), PreferenceValue(7));
}

// The child moves coins into levels in transactions, reporting each, and is killed at a
// random moment: the file must hold whole moves only, and at least every reported one.
TEST_F(PreferencesSaving, AKilledProcessLeavesNoHalfTransaction) {
    constexpr int kCoins = 1000000;
    const std::vector<int> reported = StepsReportedBeforeKill(
        [this](const std::function<void(int)>& report) {
            auto store = engine::PreferencesStore::OpenFolder(folder());
            for (int moved = 1; moved <= kCoins; ++moved) {
                {
                    const engine::PreferencesStore::Transaction move(*store);
                    // Each move keeps the sum at kCoins: after the third, coins is 999997 and
                    // level is 3. A file holding only one of the two sets would break the sum.
                    store->SetInt("coins", kCoins - moved);
                    store->SetInt("level", moved);
                }
                // Reported only after the inner block has ended the transaction, so a reported
                // move is a committed one.
                report(moved);
            }
        },
        300);
    ASSERT_FALSE(reported.empty());
    const int moved = reported.back();

    const auto store = engine::PreferencesStore::OpenFolder(folder());
    EXPECT_EQ(store->GetInt("coins") + store->GetInt("level"), kCoins) << "half a move reached the file";
    // Greater is allowed because the kill can fall between a commit and its report.
    EXPECT_GE(store->GetInt("level"), moved);
}

// A file size limit stands in for a full disk: the WAL's shared-memory file cannot grow,
// so the store cannot even be read the usual way, as on a full disk. The progress must
// show, nothing may be moved aside, and what the run changed is saved once space is back.
TEST_F(PreferencesSaving, AStartOnAFullDiskKeepsEveryCoin) {
    {
        auto store = engine::PreferencesStore::OpenFolder(folder());
        store->SetInt("coins", 4321);
        store->SetString("Mission0", "Completed");
    }
    // The size limit and the signal setting belong to a process, so a child takes them and the
    // test runner stays unaffected.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        // Only the soft limit is lowered. The hard limit stays as it was, so the child may raise
        // the soft one again later.
        limit.rlim_cur = 16 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        engine::LogCapture capture;
        auto store = engine::PreferencesStore::OpenFolder(folder());
        // The child answers through its exit code, since a failed expectation in it would not
        // reach the parent. Codes 10 to 15 each name one step.
        if (store->GetInt("coins") != 4321 || store->GetString("Mission0") != "Completed") _exit(11);
        if (capture.errors().size() != 1 || capture.errors()[0].find("cannot be written now") == std::string::npos) {
            _exit(12);
        }
        store->SetInt("coins", 4400);
        if (!store->HasUnsavedChanges()) _exit(13);
        limit.rlim_cur = unlimited;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(14);
        store->RetryUnsaved(Clock::now() + engine::PreferencesStore::kRetryInterval);
        // _exit runs no destructors, so the save at closing cannot help: the changes must have
        // been written by RetryUnsaved.
        _exit(store->HasUnsavedChanges() ? 15 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    const engine::LogCapture capture;
    const auto store = engine::PreferencesStore::OpenFolder(folder());
    EXPECT_EQ(store->GetInt("coins"), 4400);
    EXPECT_EQ(store->GetString("Mission0"), "Completed");
    EXPECT_TRUE(capture.errors().empty());
}

// A store moved aside as damaged by an earlier start gives back what the store lacks,
// once: a key deleted afterwards stays deleted.
TEST_F(PreferencesSaving, ACopyMovedAsideEarlierGivesBackWhatTheStoreLacks) {
    {
        auto store = engine::PreferencesStore::OpenFolder(folder());
        store->SetInt("coins", 4321);
        store->SetString("Mission0", "Completed");
        store->SetInt("highScore", 50);
    }
    // The fresh store that took its place already holds a key of its own, which stays.
    const std::filesystem::path outside = folder().parent_path() / (folder().filename().string() + "-copy");
    // The old store is carried out of the folder and its backup deleted, so neither can supply the
    // old keys to the fresh store.
    std::filesystem::rename(folder() / "prefs.sqlite", outside);
    std::filesystem::remove(folder() / "prefs.sqlite.backup");
    // The temporary store closes at the end of this statement, before the old file is put back
    // beside it.
    engine::PreferencesStore::OpenFolder(folder())->SetInt("highScore", 80);
    std::filesystem::rename(outside, folder() / "prefs.sqlite.damaged-20270101-120000");

    {
        const auto store = engine::PreferencesStore::OpenFolder(folder());
        // The copy fills in coins and Mission0, but its highScore of 50 does not replace the newer
        // 80.
        EXPECT_EQ(store->entries(), (Entries{{"coins", 4321}, {"Mission0", "Completed"}, {"highScore", 80}}));
        store->DeleteKey("Mission0");
    }
    // The new name marks the copy as used. If it were read again, the next opening would bring
    // Mission0 back.
    EXPECT_TRUE(std::filesystem::exists(folder() / "prefs.sqlite.read-back-20270101-120000"));
    EXPECT_FALSE(engine::PreferencesStore::OpenFolder(folder())->HasKey("Mission0"));
}

}  // namespace
