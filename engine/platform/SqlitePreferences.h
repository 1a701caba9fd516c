#pragma once

#include "engine/platform/PreferencesStore.h"
#include "engine/platform/SqliteCheckpointer.h"
#include "engine/platform/SqliteHandles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where the store in `file` keeps its last good copy.
std::filesystem::path BackupFileOf(const std::filesystem::path& file);

// Preferences in one SQLite file: WAL journal with synchronous=NORMAL, so each change is
// one committed upsert that survives the process being killed right after it returns: it
// is in the operating system's hands, and no commit waits for the disk. A power loss may
// take the last changes back, never the file's consistency; that is the trade for saves
// that take microseconds.
// Values keep their SQLite type (integer, real, text), which is how an int stays an int.
class SqlitePreferences final : public PreferencesBackend {
public:
    enum class Failure {
        None,
        FileDamaged,  // The file is there but is no usable store: move it aside.
        Unavailable,  // Nothing wrong with the file, or there is none: leave it alone.
    };
    struct OpenResult {
        std::unique_ptr<SqlitePreferences> store;
        Failure failure = Failure::None;
        std::string problem;  // One line, for the log.
    };

    // Opens the file, creating it when missing, and checks it before using it. The tables are
    // made when missing; one of another layout (an older game's) is made afresh, empty.
    static OpenResult Open(const std::filesystem::path& file, const std::vector<RowTable>& tables = {});

    ~SqlitePreferences() override = default;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::map<std::string, PreferenceValue> LoadAll() override;
    RowTables LoadTables() override;
    // One change is one autocommitted statement; more are one transaction. Logs the first
    // of a run of failures.
    bool Write(const PreferenceWrites& writes) override;

private:
    struct Statements {
        sqlite::Statement upsert;
        sqlite::Statement remove;
        sqlite::Statement removeAll;
        sqlite::Statement selectAll;
        sqlite::Statement begin;
        sqlite::Statement commit;
        sqlite::Statement rollback;
    };
    struct TableStatements {
        RowTable layout;
        sqlite::Statement clear;
        sqlite::Statement insert;
        sqlite::Statement select;
    };

    SqlitePreferences(std::filesystem::path file, sqlite::Database db, Statements statements,
                      std::vector<TableStatements> tables, std::unique_ptr<SqliteCheckpointer> checkpointer);
    bool Apply(const PreferenceWrites& writes);
    bool ReplaceRows(const std::string& table, const std::vector<Row>& rows);
    bool Change(const std::string& key, const std::optional<PreferenceValue>& value);
    // Steps a statement to completion and resets it.
    bool Step(sqlite3_stmt* statement);

    std::filesystem::path file_;
    sqlite::Database db_;
    Statements statements_;  // After db_: finalized before it closes.
    std::vector<TableStatements> tables_;  // So are these.
    std::unique_ptr<SqliteCheckpointer> checkpointer_;  // Stopped before db_ closes.
    bool failing_ = false;
    std::string lastError_;  // Of the last statement that failed.
};

}  // namespace engine
