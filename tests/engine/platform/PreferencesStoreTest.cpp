/*
 * Tests the preference store against real files: values and their types through a reopen, reads
 * with another type, deletes, a killed process, damaged files, and folders that cannot be written.
 * The usual pattern is to write in an inner block, let the store close at its end, then open the
 * folder again, so that the answers come from the file and not from memory. Log captures are part
 * of the checks, because a conversion or a damaged file must be reported once and a healthy
 * opening must report no error. The damage tests also compare bytes, to show that the damaged
 * original is kept unchanged.
 */
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferences.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::PreferenceValue;
using Entries = std::map<std::string, PreferenceValue>;
using namespace std::string_literals;

// The fixture has the same name as the class it tests, so the tests must write
// engine::PreferencesStore in full to reach the real one.
class PreferencesStore : public TempFolderTest {
protected:
    // The caller owns the store, and dropping the pointer closes it. A bare Open() statement
    // therefore opens and closes at once.
    std::unique_ptr<engine::PreferencesStore> Open() const { return engine::PreferencesStore::OpenFolder(folder()); }

    // The file names a damaged store was moved to, companions left out.
    static std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& dir) {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            const bool companion = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.starts_with("prefs.sqlite.damaged-") && !companion) copies.push_back(entry.path());
        }
        // Directory iteration has no fixed order, so callers must not take the first copy for the
        // oldest.
        return copies;
    }
};

TEST_F(PreferencesStore, TypedValuesSurviveReopen) {
    // The s suffix matters for the entries with a zero byte inside: a plain literal would be cut
    // at that byte. The quoted key shows that keys are stored as data and not run as SQL, and the
    // last entry shows that an empty key and an empty value are both legal.
    const Entries written = {
        {"coins", 1234},
        {"lowest", INT_MIN},
        {"volume", 0.75f},
        {"tiny", 1.0e-30f},
        {"whole float", 3.0f},
        {"Tallyhold:bool:Quillbox:Bool:IsAlphabetPick0", "true"s},
        {"Mission3", "Ålesund ✓ 名前"s},
        {"it's'; DROP TABLE preferences;--", "quoted"s},
        {"nul\0inside"s, "and\0here"s},
        {"", ""s},
    };
    {
        auto store = Open();
        // The loop below sets this key again as a float, so a key that changes its type must end
        // up as one entry of the new type.
        store->SetString("whole float", "replaced by a float below");
        for (const auto& [key, value] : written) {
            // The setter follows from the type the variant holds, so 3.0f goes through SetFloat
            // although it is a whole number.
            std::visit([&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store->SetInt(key, v);
                else if constexpr (std::is_same_v<T, float>) store->SetFloat(key, v);
                else store->SetString(key, v);
            }, value);
        }
        // Checked before closing as well, which tells a fault in memory from one in the file.
        EXPECT_EQ(store->entries(), written);
    }
    // Variant equality compares the held type too, so 3.0f read back as 3 fails here.
    EXPECT_EQ(Open()->entries(), written);
}

TEST_F(PreferencesStore, WrongTypeReadGivesFallback) {
    struct Case {
        std::string key;
        PreferenceValue fallback;  // Its type picks GetInt, GetFloat or GetString.
        PreferenceValue expected;
    };
    // The rows for name depend on their order. The text "12" is read as a string first, then as an
    // int, which retypes it to 12. The float read after that meets an int and gives its fallback
    // 1.5, whereas the untouched text would have been read as 12.0.
    const Case cases[] = {
        {"coins", 0, 7},           {"coins", 0.0f, 0.0f},       {"coins", 2.5f, 2.5f},
        {"coins", "none"s, "none"s}, {"volume", 0.5f, 0.25f},     {"volume", 0, 0},
        {"volume", 9, 9},          {"volume", "none"s, "none"s}, {"name", "none"s, "12"s},
        {"name", 3, 12},           {"name", 1.5f, 1.5f},        {"missing", 4, 4},
        {"missing", ""s, ""s},
    };
    {
        auto store = Open();
        store->SetInt("coins", 7);
        store->SetFloat("volume", 0.25f);
        store->SetString("name", "12");
    }
    // Read back after a reopen, so the types checked are the ones the file kept.
    const auto store = Open();
    for (const Case& c : cases) {
        // The lambda names its return type because its branches return int, float and string, and
        // visit needs one common type.
        const PreferenceValue got = std::visit(
            [&](const auto& fallback) -> PreferenceValue {
                using T = std::decay_t<decltype(fallback)>;
                if constexpr (std::is_same_v<T, int>) return store->GetInt(c.key, fallback);
                else if constexpr (std::is_same_v<T, float>) return store->GetFloat(c.key, fallback);
                else return store->GetString(c.key, fallback);
            },
            c.fallback);
        EXPECT_EQ(got, c.expected) << "key " << c.key << ", fallback " << ::testing::PrintToString(c.fallback);
    }
    // Game code leans on the default fallbacks.
    EXPECT_EQ(store->GetFloat("coins"), 0.0f);
    // 0.25 has no exact int value, so it is not rounded to 0: this 0 is the default fallback.
    EXPECT_EQ(store->GetInt("volume"), 0);
    EXPECT_EQ(store->GetString("coins"), "");
}

// A number kept as another type reads as that number when nothing is lost, is logged once
// and goes back to the file with the type asked for; anything else gives the fallback and
// stays as it was.
TEST_F(PreferencesStore, NumbersStoredWithAnotherTypeAreReadAndRetyped) {
    struct Case {
        PreferenceValue stored;
        PreferenceValue fallback;  // Its type picks GetInt or GetFloat.
        PreferenceValue expected;
        // What the file must hold after the reads and a reopen. Where it differs from stored, a
        // conversion is expected.
        PreferenceValue keptAfter;
    };
    // The refused rows mark the limits. 3000000000 is above the largest int, 2147483647, and 1e40
    // is above the largest float, about 3.4e38. 2.5 would lose its fraction as an int, and a
    // leading space makes the text no number. The int 7 is not widened to a float either, although
    // nothing would be lost.
    const Case cases[] = {
        {"5000"s, 0, 5000, 5000},
        {5000.0f, 0, 5000, 5000},
        {"-12"s, 0, -12, -12},
        {"5000.0"s, 0, 5000, 5000},
        {"2.5"s, 0.0f, 2.5f, 2.5f},
        {"40"s, 0.0f, 40.0f, 40.0f},
        {2.5f, 0, 0, 2.5f},
        {"five"s, 3, 3, "five"s},
        {" 5000"s, 0, 0, " 5000"s},
        {"3000000000"s, 0, 0, "3000000000"s},
        {"1e40"s, 0.0f, 0.0f, "1e40"s},
        {"nan"s, 1.0f, 1.0f, "nan"s},
        {7, 0.0f, 0.0f, 7},
    };
    // Keys are built from the row number, so rows with equal values do not overwrite one another.
    const auto key = [](std::size_t i) { return "key" + std::to_string(i); };
    {
        auto store = Open();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            std::visit([&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store->SetInt(key(i), v);
                else if constexpr (std::is_same_v<T, float>) store->SetFloat(key(i), v);
                else store->SetString(key(i), v);
            }, cases[i].stored);
        }
    }
    const auto read = [&](engine::PreferencesStore& store, std::size_t i) {
        return std::visit([&](const auto& fallback) -> PreferenceValue {
            using T = std::decay_t<decltype(fallback)>;
            if constexpr (std::is_same_v<T, int>) return store.GetInt(key(i), fallback);
            else if constexpr (std::is_same_v<T, float>) return store.GetFloat(key(i), fallback);
            else return store.GetString(key(i), fallback);
        }, cases[i].fallback);
    };
    {
        // A new store, so the values being converted are those read from the file.
        auto store = Open();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(::testing::PrintToString(cases[i].stored));
            engine::LogCapture capture;
            EXPECT_EQ(read(*store, i), cases[i].expected);
            // The second read must give the same answer without a second log line, whether or not
            // the first one retyped the entry.
            EXPECT_EQ(read(*store, i), cases[i].expected);
            // Variants of different types are unequal, so "5000" against 5000 counts as a
            // conversion, while 2.5f against 2.5f does not.
            const bool converts = cases[i].stored != cases[i].keptAfter;
            EXPECT_EQ(capture.lines().size(), converts ? 1u : 0u);
            for (const std::string& line : capture.lines()) EXPECT_NE(line.find(key(i)), std::string::npos) << line;
        }
    }
    // The reads above were the only thing that could change these entries, so this shows that the
    // retyped values reached the file.
    const auto reopened = Open();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::PrintToString(cases[i].stored));
        EXPECT_EQ(reopened->entries().at(key(i)), cases[i].keptAfter);
    }
}

TEST_F(PreferencesStore, DeletesPersist) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetFloat("b", 2.0f);
        store->SetString("c", "3");
        store->DeleteKey("b");
        // Deleting a key that does not exist must do no harm to the others.
        store->DeleteKey("never set");
        EXPECT_FALSE(store->HasKey("b"));
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        // Deleting everything has to reach the file too, and the next block shows that the emptied
        // store still takes new keys.
        store->DeleteAll();
        EXPECT_TRUE(store->entries().empty());
    }
    {
        auto store = Open();
        EXPECT_TRUE(store->entries().empty());
        store->SetInt("after", 4);
    }
    EXPECT_EQ(Open()->entries(), (Entries{{"after", 4}}));
}

// The child reports each set once it has returned, and dies by SIGKILL with no close
// and no destructor; every reported set must be in the file.
TEST_F(PreferencesStore, SurvivesKilledProcess) {
    constexpr int kWrites = 1000000;  // Far more than the child gets through.
    const std::vector<int> reported = StepsReportedBeforeKill(
        [this](const std::function<void(int)>& report) {
            auto store = Open();
            for (int i = 0; i < kWrites; ++i) {
                store->SetInt("Mission" + std::to_string(i), i);
                // A separate write from the one above. A kill between them can leave a new Mission
                // key beside the previous coins value, which the checks allow.
                store->SetInt("coins", i);
                // Comes after both sets, so a reported i vouches for both of them.
                report(i);
            }
        },
        300);
    ASSERT_FALSE(reported.empty());

    engine::LogCapture capture;
    const auto store = Open();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.errors().empty()) << capture.errors().front();
    for (const int n : reported) {
        // The fallback is -1 because Mission0 holds 0: with the default fallback a lost Mission0
        // would pass unseen.
        ASSERT_EQ(store->GetInt("Mission" + std::to_string(n), -1), n) << "lost a reported write";
    }
    // The set after the last report may or may not have made it, never an older value.
    EXPECT_GE(store->GetInt("coins", -1), reported.back());
}

// Appends to the file name itself, so prefs.sqlite becomes prefs.sqlite-wal. The / operator would
// name something inside it instead.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Repeats the sentence until it is long enough, then cuts it, so the result has exactly the
// requested size.
std::string Garbage(size_t size) {
    std::string bytes;
    while (bytes.size() < size) bytes += "this is no database, just bytes. ";
    bytes.resize(size);
    return bytes;
}

// Builds a valid SQLite file whose preferences table has only the columns key and value, with one
// row, coins = 5. A failed ASSERT here leaves just this helper, not the test that called it.
void MakeWrongSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE preferences (key TEXT PRIMARY KEY, value); "
                               "INSERT INTO preferences VALUES ('coins', 5)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PreferencesStore, DamagedFileIsMovedAsideAndReplaced) {
    using Damage = std::function<void(const std::filesystem::path& file)>;
    // What the fresh store must hold of the damaged one: every key it still gives.
    const struct {
        const char* name;
        Damage damage;
        // A range, because how many keys a lost page takes with it depends on how SQLite laid them
        // out. Equal bounds ask for an exact count.
        std::size_t fewestKept;
        std::size_t mostKept;
    } cases[] = {
        {"garbage with a garbage WAL",
         [](const std::filesystem::path& file) {
             WriteBytes(file, Garbage(8192));
             WriteBytes(WithSuffix(file, "-wal"), Garbage(5000));
         }, 0, 0},
        {"another program's table", MakeWrongSchema, 1, 1},
        {"a store with a page overwritten",
         [](const std::filesystem::path& file) {
             {
                 auto store = engine::PreferencesStore::OpenFolder(file.parent_path());
                 for (int i = 0; i < 400; ++i) store->SetString("Mission" + std::to_string(i), "cleared");
             }
             std::string bytes = ReadBytes(file);
             // Asks for at least 12288 bytes, so overwriting the last 4096 leaves the start of the
             // file and at least one more page intact.
             ASSERT_GE(bytes.size(), 3 * 4096u);
             // Garbage of the same length keeps the file size. Of the 400 keys at least 200 must
             // be rescued, and at most 399, since a run that lost none would not have tested the
             // damage.
             bytes.replace(bytes.size() - 4096, 4096, Garbage(4096));
             WriteBytes(file, bytes);
             // This test is about the file alone; the backup has its own.
             std::filesystem::remove(engine::BackupFileOf(file));
         }, 200, 399},
    };
    for (const auto& [name, damage, fewestKept, mostKept] : cases) {
        SCOPED_TRACE(name);
        // Each case works in its own subfolder, so the copies counted later belong to that case
        // alone.
        const std::filesystem::path dir = folder() / name;
        const std::filesystem::path file = dir / "prefs.sqlite";
        std::filesystem::create_directories(dir);
        damage(file);
        // Read before the store opens, because opening moves the file away and puts a fresh one
        // under its name.
        const std::string damagedBytes = ReadBytes(file);
        const std::string walBytes = ReadBytes(WithSuffix(file, "-wal"));
        Entries kept;
        {
            engine::LogCapture capture;
            auto store = engine::PreferencesStore::OpenFolder(dir);
            ASSERT_EQ(capture.errors().size(), 1u);
            const std::string& line = capture.errors().front();
            const auto copies = DamagedCopies(dir);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_NE(line.find(file.string() + " is damaged ("), std::string::npos) << line;
            EXPECT_NE(line.find(copies.front().string()), std::string::npos) << line;
            // Compared as a whole, not printed: these are kilobytes of binary.
            EXPECT_TRUE(ReadBytes(copies.front()) == damagedBytes) << "the damaged copy was changed";
            // Cases that left no WAL behind have nothing to compare here.
            if (!walBytes.empty()) {
                EXPECT_TRUE(ReadBytes(WithSuffix(copies.front(), "-wal")) == walBytes) << "its WAL was not kept";
            }
            EXPECT_GE(store->entries().size(), fewestKept);
            EXPECT_LE(store->entries().size(), mostKept);
            // Rescued values must be right as well as numerous: coins can come only from the
            // foreign table as 5, and the other keys only from the overwritten store.
            for (const auto& [key, value] : store->entries()) {
                EXPECT_EQ(value, key == "coins" ? PreferenceValue(5) : PreferenceValue("cleared"s)) << key;
            }
            // Shows that the replacement accepts writes. In the foreign table case this sets the
            // value coins already has.
            store->SetInt("coins", 5);
            kept = store->entries();
        }
        engine::LogCapture capture;
        // The second opening must find a sound store: the same entries, and no new error about
        // damage already dealt with.
        EXPECT_EQ(engine::PreferencesStore::OpenFolder(dir)->entries(), kept);
        EXPECT_TRUE(capture.errors().empty());
    }
}

// When nothing of the file can be read, the last good backup brings the progress back.
TEST_F(PreferencesStore, UnreadableFileIsRestoredFromItsBackup) {
    {
        auto store = Open();
        store->SetInt("coins", 5000);
        store->SetString("Mission0", "cleared");
    }
    // The backup made as the store closed holds both keys.
    ASSERT_TRUE(std::filesystem::exists(engine::BackupFileOf(storeFile())));
    // Overwrites the main file only. The backup beside it stays as the closing store left it.
    WriteBytes(storeFile(), Garbage(8192));
    {
        engine::LogCapture capture;
        const auto store = Open();
        EXPECT_EQ(store->entries(), (Entries{{"coins", 5000}, {"Mission0", "cleared"s}}));
        ASSERT_EQ(capture.errors().size(), 1u);
        // The message counts both sources, which proves that the two keys came from the backup and
        // not from the garbage.
        EXPECT_NE(capture.errors().front().find("0 keys read from it and 2 from its last backup"), std::string::npos)
            << capture.errors().front();
    }
    // Opened once more to show that the restored keys were written to the new file and not just
    // held in memory.
    EXPECT_EQ(Open()->GetInt("coins"), 5000);
}

// A folder the player cannot write is no damage: the stored progress shows, changes stay
// in memory, the file is untouched. Run as another user when the tests run as root, who
// may write anywhere.
TEST_F(PreferencesStore, ReadOnlyFolderShowsTheStoredProgress) {
    Open()->SetInt("coins", 5000);
    // Taken after the temporary store has closed, so later differences can only come from the
    // read-only run.
    const std::string before = ReadBytes(storeFile());
    // The lambda reports by number, 0 for success and 11 to 13 for the step that failed, and the
    // expectation is made outside it.
    const int result = RunWithFolderReadOnly([this] {
        engine::LogCapture capture;
        auto store = Open();
        if (store->GetInt("coins") != 5000) return 11;
        store->SetInt("coins", 5010);
        if (store->GetInt("coins") != 5010) return 12;
        if (capture.errors().size() != 1 || capture.errors().front().find("cannot be written") == std::string::npos) {
            return 13;
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(ReadBytes(storeFile()) == before) << "the store file was changed";
    EXPECT_TRUE(DamagedCopies(folder()).empty());
}

TEST_F(PreferencesStore, RepeatedDamageKeepsEveryCopy) {
    // Spans both openings, so the final count of two means one error for each.
    const engine::LogCapture capture;
    WriteBytes(storeFile(), Garbage(4096));
    Open();
    WriteBytes(storeFile(), Garbage(6000));
    Open();
    const auto copies = DamagedCopies(folder());
    // The two openings may fall within the same second, so a copy's name must not depend on the
    // time alone or the second would replace the first.
    ASSERT_EQ(copies.size(), 2u);
    // The sizes 4096 and 6000 tell the copies apart without relying on their order.
    EXPECT_NE(ReadBytes(copies[0]).size(), ReadBytes(copies[1]).size());
    EXPECT_EQ(capture.errors().size(), 2u);
}

TEST_F(PreferencesStore, UnusableFolderFallsBackToMemory) {
    // A plain file stands where a folder is needed, so the path below it cannot be created,
    // whatever rights the user has.
    WriteBytes(folder() / "a file", "in the way");
    const auto blocked = folder() / "a file" / "prefs";
    // The second run must start empty, although the first one set coins to 9.
    for (int run = 0; run < 2; ++run) {
        engine::LogCapture capture;
        auto store = engine::PreferencesStore::OpenFolder(blocked);
        ASSERT_EQ(capture.errors().size(), 1u);
        EXPECT_NE(capture.errors().front().find(blocked.string()), std::string::npos);
        EXPECT_TRUE(store->entries().empty()) << "a memory-only run kept something";
        store->SetInt("coins", 9);
        EXPECT_EQ(store->GetInt("coins"), 9);
    }
}

TEST_F(PreferencesStore, MemoryOnlyPersistsNothing) {
    {
        // Built without a folder or a backend, so sets and deletes work on memory alone.
        engine::PreferencesStore store;
        store.SetInt("coins", 3);
        store.SetString("name", "x");
        store.DeleteKey("name");
        EXPECT_EQ(store.entries(), (Entries{{"coins", 3}}));
    }
    // A second store of this kind must not see the first one's coins, so they share no state.
    EXPECT_TRUE(engine::PreferencesStore().entries().empty());
}

}  // namespace
