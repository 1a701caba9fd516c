/*
 * Checks that lists of typed rows live in the same SQLite file as the plain preference keys and
 * are saved, taken back and retried together with them. Tests write through SqlitePreferences
 * directly or through a PreferencesStore that owns one, then read back through a store opened anew
 * or a raw SQLite connection, which shows what reached the file rather than what memory holds. The
 * fixture gives each test its own store file, and inner scopes decide when a store closes or a
 * transaction commits.
 */
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqlitePreferences.h"
#include "tests/engine/platform/TempFolderTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using engine::Row;
using engine::RowTable;
using Column = RowTable::Column;

// Cells are matched to columns by position, so BoardRow must list its values in this same order.
// The table in the file has one more column, place, which holds a row's position in the list.
const RowTable kBoard{"board", {{"score", Column::Integer}, {"seconds", Column::Real}, {"who", Column::Text}, {"record", Column::Blob}}};

// Fills the blob with the score cut to eight bits, so 900 gives bytes of 132 and 400 bytes of 144.
// A larger recordBytes makes a row of the size a test needs.
Row BoardRow(std::int64_t score, std::size_t recordBytes = 3) {
    return {score, 12.5, std::string("Rosa"), std::vector<std::uint8_t>(recordBytes, static_cast<std::uint8_t>(score))};
}

class RowTables : public TempFolderTest {
protected:
    // A failed open is recorded as a test failure, but the empty pointer is still returned,
    // because a fatal assertion cannot be used in a function that returns a value.
    std::unique_ptr<engine::SqlitePreferences> Open(const std::vector<RowTable>& tables = {kBoard}) {
        auto opened = engine::SqlitePreferences::Open(storeFile(), tables);
        EXPECT_TRUE(opened.store) << opened.problem;
        return std::move(opened.store);
    }
    // Runs SQL on the file from a connection of its own.
    void Sql(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

TEST_F(RowTables, RowsAndKeysOfOneWriteComeBackAfterReopening) {
    {
        auto store = Open();
        engine::PreferenceWrites writes;
        writes.Add("highScore", 900);
        // The 20,000-byte blob is larger than a 4 KiB database page, so the round trip also covers
        // a cell that spans several pages.
        writes.tables["board"] = {BoardRow(900), BoardRow(400, 20000)};
        ASSERT_TRUE(store->Write(writes));
    }
    auto store = Open();
    EXPECT_EQ(store->LoadAll().at("highScore"), engine::PreferenceValue(900));
    const engine::RowTables tables = store->LoadTables();
    ASSERT_EQ(tables.at("board").size(), 2u);
    EXPECT_EQ(tables.at("board")[0], BoardRow(900));
    EXPECT_EQ(tables.at("board")[1], BoardRow(400, 20000));

    // Two rows are replaced by one. Appending would leave three, and overwriting by place would
    // leave the 400 row behind.
    engine::PreferenceWrites fewer;
    fewer.tables["board"] = {BoardRow(50)};
    ASSERT_TRUE(store->Write(fewer));
    EXPECT_EQ(store->LoadTables().at("board"), std::vector<Row>{BoardRow(50)}) << "a list takes the place of the old";
}

// The table is real: one SQL row a game row, each cell in a typed column.
TEST_F(RowTables, EachRowIsOneTypedRowOfItsOwnTable) {
    {
        auto store = Open();
        engine::PreferenceWrites writes;
        writes.tables["board"] = {BoardRow(7), BoardRow(3)};
        ASSERT_TRUE(store->Write(writes));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    // typeof tells how each value is really stored, whatever the column declares. Sorting by place
    // must give 7 before 3, the order of the list and not that of the scores.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(score), typeof(seconds), typeof(who), typeof(record), score FROM board ORDER BY place",
                                 -1, &select, nullptr),
              SQLITE_OK);
    std::vector<std::int64_t> scores;
    while (sqlite3_step(select) == SQLITE_ROW) {
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "integer");
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)), "real");
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)), "text");
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 3)), "blob");
        scores.push_back(sqlite3_column_int64(select, 4));
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    EXPECT_EQ(scores, (std::vector<std::int64_t>{7, 3}));
}

TEST_F(RowTables, FilesFromOtherLayoutsOpenWithoutLosingKeys) {
    const struct {
        const char* name;
        std::string before;  // SQL run on a fresh store file first
        std::size_t rows;    // board rows after opening
    } cases[] = {
        {"an older layout starts empty",
         "CREATE TABLE board (place INTEGER PRIMARY KEY NOT NULL, score INTEGER NOT NULL) STRICT; "
         "INSERT INTO board VALUES (0, 5)",
         0},
        {"the same layout keeps its rows",
         "CREATE TABLE board (place INTEGER PRIMARY KEY NOT NULL, score INTEGER NOT NULL, seconds REAL NOT NULL, "
         "who TEXT NOT NULL, record BLOB NOT NULL) STRICT; INSERT INTO board VALUES (0, 5, 1.5, 'Rosa', x'01')",
         1},
        {"a file of no table at all", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(storeFile());
        {
            // Opened without tables, so the file has keys but no board yet and the SQL of the case
            // can create its own. The scope closes this store before that SQL runs.
            auto store = Open({});
            ASSERT_TRUE(store->Write([] {
                engine::PreferenceWrites w;
                w.Add("coins", 12);
                return w;
            }()));
        }
        if (!c.before.empty()) Sql(c.before);
        const engine::LogCapture quiet;
        auto store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->LoadAll().at("coins"), engine::PreferenceValue(12));
        EXPECT_EQ(store->LoadTables()["board"].size(), c.rows);
    }
}

TEST_F(RowTables, ARowThatDoesNotFitIsLeftOutAndTheRestSaved) {
    const engine::LogCapture capture;
    auto store = Open();
    engine::PreferenceWrites writes;
    writes.Add("highScore", 3);
    Row wrongKind = BoardRow(2);
    // An integer in the Real column counts as a misfit and is not converted.
    wrongKind[1] = std::int64_t{4};
    // The last row has one cell where the table has four columns.
    writes.tables["board"] = {BoardRow(3), wrongKind, Row{std::int64_t{1}}};
    writes.tables["nowhere"] = {BoardRow(1)};
    ASSERT_TRUE(store->Write(writes));
    EXPECT_EQ(store->LoadTables().at("board"), std::vector<Row>{BoardRow(3)});
    EXPECT_EQ(store->LoadAll().at("highScore"), engine::PreferenceValue(3));
    // Two misfit rows and one unknown table make three errors, while the write as a whole still
    // succeeds.
    EXPECT_EQ(capture.errors().size(), 3u) << "each row left out and the unknown table are told";
}

// Rows join the store's transactions: saved with the keys of one, taken back with them.
TEST_F(RowTables, RowsJoinTheTransactionOfTheKeys) {
    engine::PreferencesStore prefs(Open());
    {
        // The transaction commits when it goes out of scope normally. Below, the exception unwinds
        // through one, which takes its changes back instead.
        const engine::PreferencesStore::Transaction gameOver(prefs);
        prefs.SetInt("highScore", 800);
        prefs.SetRows("board", {BoardRow(800)});
    }
    const engine::LogCapture quiet;
    EXPECT_THROW(
        {
            const engine::PreferencesStore::Transaction broken(prefs);
            prefs.SetRows("board", {BoardRow(1), BoardRow(2)});
            throw std::runtime_error("half way");
        },
        std::runtime_error);
    EXPECT_EQ(prefs.Rows("board"), std::vector<Row>{BoardRow(800)});
    EXPECT_TRUE(prefs.Rows("missing").empty());
    engine::PreferencesStore reopened(Open());
    EXPECT_EQ(reopened.Rows("board"), std::vector<Row>{BoardRow(800)});
    EXPECT_EQ(reopened.GetInt("highScore"), 800);
}

// A full disk refuses the game over's commit; rows and keys wait in memory together and
// reach the file whole on the retry once there is room.
TEST_F(RowTables, RowsWaitOutAFullDiskWithTheKeys) {
    auto* backend = Open().release();
    engine::PreferencesStore prefs{std::unique_ptr<engine::PreferencesBackend>(backend)};
    // Puts a commit in the WAL before its size is asked for below, since file_size throws when the
    // file is missing.
    prefs.SetInt("warm", 1);
    const engine::LogCapture quiet;
    {
        // A write past the file size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, it lets the write fail with an error the store can handle.
        void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit full = old;
        full.rlim_cur = std::filesystem::file_size(storeFile()) + 4096;
        std::filesystem::path wal = storeFile();
        wal += "-wal";
        // The limit holds for each file by itself, so it takes the larger of the two sums. With a
        // 20 KiB database and a 12 KiB WAL it is 24 KiB, far too little for the 256 KiB blob
        // below.
        full.rlim_cur = std::max<rlim_t>(full.rlim_cur, std::filesystem::file_size(wal) + 1024);
        setrlimit(RLIMIT_FSIZE, &full);
        {
            const engine::PreferencesStore::Transaction gameOver(prefs);
            prefs.SetInt("highScore", 1200);
            prefs.SetRows("board", {BoardRow(1200, 256 * 1024)});
        }
        // Remembered here and asserted after the limit and signal handler are restored, because a
        // failed ASSERT returns at once and would leave the whole test process limited.
        const bool unsaved = prefs.HasUnsavedChanges();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        ASSERT_TRUE(unsaved) << "the write fitted, so nothing was tested";
    }
    // Passing a time one interval ahead makes the retry due without sleeping.
    prefs.RetryUnsaved(std::chrono::steady_clock::now() + engine::PreferencesStore::kRetryInterval);
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    engine::PreferencesStore reopened(Open());
    EXPECT_EQ(reopened.GetInt("highScore"), 1200);
    EXPECT_EQ(reopened.Rows("board"), std::vector<Row>{BoardRow(1200, 256 * 1024)});
}

}  // namespace
