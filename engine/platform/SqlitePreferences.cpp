#include "engine/platform/SqlitePreferences.h"

#include "engine/core/Log.h"
#include "engine/platform/SqliteRows.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <variant>

namespace engine {
namespace {

using Failure = SqlitePreferences::Failure;

// Compared word for word with the file's schema, so any other layout counts as damage.
// The CHECK keeps every row loadable: an integer fits an int and a real fits a float.
constexpr std::string_view kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL CHECK ("
    "typeof(value) = 'text' OR "
    "(typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(typeof(value) = 'real' AND (abs(value) <= 3.4028234663852886e38 OR abs(value) = 9e999))"
    ")) STRICT, WITHOUT ROWID";

// The game never waits long on its own file; a lock held longer than this is an error.
constexpr std::chrono::milliseconds kBusyTimeout{2000};
// The one lock a save can meet in the game is the checkpointer's commit that starts the WAL
// over, which lasts one fsync. SQLite's own handler sleeps 1, 2, 5 ms and more, far past
// its end, so the first retries come quickly.
constexpr int kQuickRetries = 50;
constexpr std::chrono::microseconds kQuickRetryWait{100};
constexpr std::chrono::milliseconds kSlowRetryWait{10};
constexpr int kRetries =
    kQuickRetries + static_cast<int>((kBusyTimeout - kQuickRetries * kQuickRetryWait) / kSlowRetryWait);

int RetrySoon(void*, int attempts) {
    if (attempts >= kRetries) return 0;
    if (attempts < kQuickRetries) std::this_thread::sleep_for(kQuickRetryWait);
    else std::this_thread::sleep_for(kSlowRetryWait);
    return 1;
}

struct Problem {
    Failure failure;
    std::string text;
};

// A full disk, an I/O error, a lock, a read-only file or folder, no memory: these say nothing
// about the file itself, and moving it aside for them would throw good progress away. What
// else SQLite refuses in a file that is there (corrupt, no database, a format it cannot
// read) is the file's own fault.
bool SaysNothingOfTheFile(int primary) {
    switch (primary) {
        case SQLITE_FULL: case SQLITE_IOERR: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_READONLY:
        case SQLITE_CANTOPEN: case SQLITE_PERM: case SQLITE_NOMEM: case SQLITE_PROTOCOL: case SQLITE_NOLFS:
        case SQLITE_AUTH: return true;
        default: return false;
    }
}

Problem FromSqlite(sqlite3* db, int code, bool fileExisted, std::string_view doing) {
    const bool fileAtFault = fileExisted && !SaysNothingOfTheFile(code & 0xff);
    return {fileAtFault ? Failure::FileDamaged : Failure::Unavailable,
            std::string(doing) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

using sqlite::ColumnText;

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // STATIC: the caller's string outlives the step, and bindings are cleared after it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

struct Prepared {
    sqlite::Statement statement;
    int code;
};

Prepared Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return {sqlite::Statement(raw), code};
}

// Runs a statement that answers with one text row, such as a pragma.
struct Answer {
    std::optional<std::string> text;  // Empty when there was no row.
    int code;
};

Answer AskOne(sqlite3* db, std::string_view sql) {
    Prepared prepared = Prepare(db, sql);
    if (prepared.code != SQLITE_OK) return {std::nullopt, prepared.code};
    const int step = sqlite3_step(prepared.statement.get());
    if (step == SQLITE_ROW) return {ColumnText(prepared.statement.get(), 0), SQLITE_OK};
    return {std::nullopt, step == SQLITE_DONE ? SQLITE_OK : step};
}

std::optional<Problem> UseWalJournal(sqlite3* db, bool fileExisted) {
    const Answer mode = AskOne(db, "PRAGMA journal_mode=WAL");
    if (mode.code != SQLITE_OK) return FromSqlite(db, mode.code, fileExisted, "cannot switch to a WAL journal");
    if (mode.text != "wal") {
        return Problem{Failure::Unavailable, "cannot use a WAL journal (got " + mode.text.value_or("") + ")"};
    }
    const int code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return FromSqlite(db, code, fileExisted, "cannot set synchronous");
    sqlite3_wal_autocheckpoint(db, 0);
    return std::nullopt;
}

std::optional<Problem> CheckContents(sqlite3* db, bool fileExisted) {
    // The first read of the file: a file that is no database fails here.
    const Answer check = AskOne(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return FromSqlite(db, check.code, fileExisted, "cannot read it");
    if (check.text != "ok") {
        return Problem{Failure::FileDamaged, "quick_check found: " + OneLine(check.text.value_or(""))};
    }
    return std::nullopt;
}

bool PlainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

// Word for word as SQLite keeps it, so a table of another layout is told by its text.
std::string CreateRowTable(const RowTable& table) {
    static constexpr const char* kTypes[] = {"INTEGER", "REAL", "TEXT", "BLOB"};
    std::string sql = "CREATE TABLE " + table.name + " (place INTEGER PRIMARY KEY NOT NULL";
    for (const auto& [name, type] : table.columns) {
        sql += ", " + name + " " + kTypes[static_cast<std::size_t>(type)] + " NOT NULL";
    }
    return sql + ") STRICT";
}

bool UsableLayout(const RowTable& table) {
    return PlainName(table.name) && table.name != "preferences" && !table.columns.empty() &&
           std::all_of(table.columns.begin(), table.columns.end(),
                       [](const auto& column) { return PlainName(column.first) && column.first != "place"; });
}

std::optional<Problem> EnsureRowTable(sqlite3* db, bool fileExisted, const RowTable& table) {
    const std::string wanted = CreateRowTable(table);
    const Answer found = AskOne(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = '" + table.name + "'");
    if (found.code != SQLITE_OK) return FromSqlite(db, found.code, fileExisted, "cannot read the schema");
    if (found.text == wanted) return std::nullopt;
    if (found.text) {
        Log::Warning("preferences: the table " + table.name + " had another layout; it starts again empty");
        const int dropped = sqlite3_exec(db, ("DROP TABLE " + table.name).c_str(), nullptr, nullptr, nullptr);
        if (dropped != SQLITE_OK) return FromSqlite(db, dropped, fileExisted, "cannot drop an old table");
    }
    const int code = sqlite3_exec(db, wanted.c_str(), nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return FromSqlite(db, code, fileExisted, "cannot create the table " + table.name);
    return std::nullopt;
}

std::optional<Problem> EnsureSchema(sqlite3* db, bool fileExisted, const std::vector<RowTable>& tables) {
    const Answer table = AskOne(db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'preferences'");
    if (table.code != SQLITE_OK) return FromSqlite(db, table.code, fileExisted, "cannot read the schema");
    if (table.text && *table.text != kCreateTable) {
        return Problem{Failure::FileDamaged, "the preferences table has an unknown layout"};
    }
    if (!table.text) {
        // The game's own tables may be there alone, made by a start that stopped right after.
        std::string others = "SELECT count(*) FROM sqlite_schema WHERE name NOT IN (''";
        for (const RowTable& row : tables) others += ", '" + row.name + "'";
        const Answer counted = AskOne(db, others + ")");
        if (counted.code != SQLITE_OK) return FromSqlite(db, counted.code, fileExisted, "cannot read the schema");
        if (counted.text != "0") return Problem{Failure::FileDamaged, "it holds other tables but no preferences"};
        const int code = sqlite3_exec(db, std::string(kCreateTable).c_str(), nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return FromSqlite(db, code, fileExisted, "cannot create the table");
    }
    for (const RowTable& row : tables) {
        if (std::optional<Problem> problem = EnsureRowTable(db, fileExisted, row)) return problem;
    }
    return std::nullopt;
}

void BindCell(sqlite3_stmt* statement, int index, const RowCell& cell) {
    std::visit(
        [statement, index](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int64_t>) {
                sqlite3_bind_int64(statement, index, v);
            } else if constexpr (std::is_same_v<T, double>) {
                sqlite3_bind_double(statement, index, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                BindText(statement, index, v);
            } else {
                sqlite3_bind_blob64(statement, index, v.data(), v.size(), SQLITE_STATIC);
            }
        },
        cell);
}

RowCell ColumnCell(sqlite3_stmt* statement, int column, RowTable::Column type) {
    switch (type) {
        case RowTable::Column::Integer: return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case RowTable::Column::Real: return sqlite3_column_double(statement, column);
        case RowTable::Column::Text: return ColumnText(statement, column);
        case RowTable::Column::Blob: {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
            return std::vector<std::uint8_t>(bytes, bytes + sqlite3_column_bytes(statement, column));
        }
    }
    return std::int64_t{0};
}

// The last connection to close folds the WAL into the file and deletes it. Until the file
// has passed its checks that must not happen, so a damaged one is moved aside as found.
void KeepFilesAsFoundOnClose(sqlite3* db, bool keep) {
    int flag = keep ? 1 : 0;
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, flag, nullptr);
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

// Without a checkpointer the WAL just grows until the file is closed, which then folds
// it back in: worth a warning, not a reason to give up the file.
std::unique_ptr<SqliteCheckpointer> StartCheckpointer(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::Database connection(raw);
    // A connection learns the file is in WAL mode only on its first read; until then a
    // checkpoint on it quietly does nothing.
    if (code == SQLITE_OK) code = AskOne(connection.get(), "SELECT count(*) FROM sqlite_schema").code;
    // Its one kind of commit, the one that starts the WAL over, then syncs only the header.
    if (code == SQLITE_OK) {
        code = sqlite3_exec(connection.get(), "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (code != SQLITE_OK) {
        Log::Warning("preferences: no background checkpoint for " + file.string() + ": " +
                     sqlite3_errstr(code));
        return nullptr;
    }
    return std::make_unique<SqliteCheckpointer>(std::move(connection), BackupFileOf(file));
}

// SQLite's allocation counters sit behind one lock for the whole process, which the game's
// writes would then share with the checkpointer's. Only possible before SQLite starts, so
// a process that opened a database before its first store keeps the counters.
void KeepNoAllocationCounters() {
    static const bool once = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    static_cast<void>(once);
}

}  // namespace

std::filesystem::path BackupFileOf(const std::filesystem::path& file) {
    std::filesystem::path backup = file;
    backup += ".backup";
    return backup;
}

SqlitePreferences::OpenResult SqlitePreferences::Open(const std::filesystem::path& file,
                                                      const std::vector<RowTable>& tables) {
    std::error_code ignored;
    const bool fileExisted = std::filesystem::exists(file, ignored);

    KeepNoAllocationCounters();
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite::Database db(raw);
    if (code != SQLITE_OK) {
        Problem problem = FromSqlite(db.get(), code, fileExisted, "cannot open it");
        return {nullptr, problem.failure, std::move(problem.text)};
    }

    // Checked before anything is written, so a damaged file is moved aside as it was found.
    sqlite3_busy_handler(db.get(), RetrySoon, nullptr);
    KeepFilesAsFoundOnClose(db.get(), true);
    std::optional<Problem> problem = CheckContents(db.get(), fileExisted);
    std::vector<RowTable> usable;
    for (const RowTable& table : tables) {
        if (UsableLayout(table)) usable.push_back(table);
        else Log::Error("preferences: no table '" + table.name + "': its name or a column's is not plain");
    }
    if (!problem) problem = EnsureSchema(db.get(), fileExisted, usable);
    if (!problem) problem = UseWalJournal(db.get(), fileExisted);
    if (problem) return {nullptr, problem->failure, std::move(problem->text)};
    KeepFilesAsFoundOnClose(db.get(), false);

    Statements statements;
    const std::pair<sqlite::Statement*, std::string_view> sources[] = {
        {&statements.upsert,
         "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&statements.remove, "DELETE FROM preferences WHERE key = ?1"},
        {&statements.removeAll, "DELETE FROM preferences"},
        {&statements.selectAll, "SELECT key, value FROM preferences"},
        // IMMEDIATE: the write lock is taken at the start, so a transaction never fails
        // half-way for want of it.
        {&statements.begin, "BEGIN IMMEDIATE"},
        {&statements.commit, "COMMIT"},
        {&statements.rollback, "ROLLBACK"},
    };
    for (const auto& [target, sql] : sources) {
        Prepared prepared = Prepare(db.get(), sql);
        if (prepared.code != SQLITE_OK) {
            Problem failed = FromSqlite(db.get(), prepared.code, fileExisted, "cannot prepare a statement");
            return {nullptr, failed.failure, std::move(failed.text)};
        }
        *target = std::move(prepared.statement);
    }

    std::vector<TableStatements> rowStatements;
    for (const RowTable& table : usable) {
        std::string columns, slots = "?1";
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            columns += (i ? ", " : "") + table.columns[i].first;
            slots += ", ?" + std::to_string(i + 2);
        }
        Prepared clear = Prepare(db.get(), "DELETE FROM " + table.name);
        Prepared insert = Prepare(db.get(), "INSERT INTO " + table.name + " (place, " + columns + ") VALUES (" + slots + ")");
        Prepared select = Prepare(db.get(), "SELECT " + columns + " FROM " + table.name + " ORDER BY place");
        for (Prepared* prepared : {&clear, &insert, &select}) {
            if (prepared->code != SQLITE_OK) {
                Problem failed = FromSqlite(db.get(), prepared->code, fileExisted, "cannot prepare a statement");
                return {nullptr, failed.failure, std::move(failed.text)};
            }
        }
        rowStatements.push_back({table, std::move(clear.statement), std::move(insert.statement), std::move(select.statement)});
    }

    auto checkpointer = StartCheckpointer(file);
    return {std::unique_ptr<SqlitePreferences>(new SqlitePreferences(file, std::move(db), std::move(statements),
                                                                     std::move(rowStatements), std::move(checkpointer))),
            Failure::None, {}};
}

SqlitePreferences::SqlitePreferences(std::filesystem::path file, sqlite::Database db, Statements statements,
                                     std::vector<TableStatements> tables, std::unique_ptr<SqliteCheckpointer> checkpointer)
    : file_(std::move(file)),
      db_(std::move(db)),
      statements_(std::move(statements)),
      tables_(std::move(tables)),
      checkpointer_(std::move(checkpointer)) {}

RowTables SqlitePreferences::LoadTables() {
    RowTables rows;
    for (TableStatements& table : tables_) {
        std::vector<Row>& kept = rows[table.layout.name];
        sqlite3_stmt* select = table.select.get();
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(select)) == SQLITE_ROW) {
            Row row;
            for (std::size_t i = 0; i < table.layout.columns.size(); ++i) {
                row.push_back(ColumnCell(select, static_cast<int>(i), table.layout.columns[i].second));
            }
            kept.push_back(std::move(row));
        }
        if (step != SQLITE_DONE) {
            Log::Error("preferences: cannot read the table " + table.layout.name + " of " + file_.string() + ": " +
                       sqlite3_errmsg(db_.get()));
        }
        sqlite3_reset(select);
    }
    return rows;
}

bool SqlitePreferences::ReplaceRows(const std::string& name, const std::vector<Row>& rows) {
    const auto table = std::find_if(tables_.begin(), tables_.end(), [&](const auto& t) { return t.layout.name == name; });
    if (table == tables_.end()) {
        // Rows of a table the store was not opened with have nowhere to go; keeping them
        // unsaved would fail every later save.
        Log::Error("preferences: no table '" + name + "' to keep rows in");
        return true;
    }
    if (!Step(table->clear.get())) return false;
    const auto& columns = table->layout.columns;
    std::int64_t place = 0;
    for (const Row& row : rows) {
        // The cells' kinds are in the columns' order of kinds. A row that does not fit would
        // fail this save and every one after it.
        bool fits = row.size() == columns.size();
        for (std::size_t i = 0; fits && i < row.size(); ++i) fits = row[i].index() == static_cast<std::size_t>(columns[i].second);
        if (!fits) {
            Log::Error("preferences: a row that does not fit the table " + name + " was left out");
            continue;
        }
        sqlite3_stmt* insert = table->insert.get();
        sqlite3_bind_int64(insert, 1, place++);
        for (std::size_t i = 0; i < row.size(); ++i) BindCell(insert, static_cast<int>(i + 2), row[i]);
        if (!Step(insert)) return false;
    }
    return true;
}

std::map<std::string, PreferenceValue> SqlitePreferences::LoadAll() {
    std::map<std::string, PreferenceValue> values;
    sqlite3_stmt* select = statements_.selectAll.get();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        // The table's CHECK allows only values that fit.
        if (std::optional<PreferenceValue> value = sqlite::ColumnValue(select, 1)) {
            values.emplace(ColumnText(select, 0), std::move(*value));
        }
    }
    if (step != SQLITE_DONE) {
        Log::Error("preferences: cannot read " + file_.string() + ": " + sqlite3_errmsg(db_.get()));
    }
    sqlite3_reset(select);
    return values;
}

bool SqlitePreferences::Write(const PreferenceWrites& writes) {
    const bool written = Apply(writes);
    if (!written && !failing_) {
        const std::string subject = writes.removeAll ? std::string("all keys")
                                    : writes.changes.size() == 1 ? "'" + writes.changes.begin()->first + "'"
                                                                 : std::to_string(writes.changes.size()) + " keys";
        Log::Error("preferences: cannot save " + subject + " to " + file_.string() + ": " + lastError_ +
                   " (further failures are not logged until a save works)");
    }
    if (written && failing_) Log::Info("preferences: saving to " + file_.string() + " works again");
    failing_ = !written;
    if (written && checkpointer_) checkpointer_->NoteWrite();
    return written;
}

bool SqlitePreferences::Apply(const PreferenceWrites& writes) {
    if (!writes.removeAll && writes.changes.size() == 1 && writes.tables.empty()) {
        const auto& [key, value] = *writes.changes.begin();
        return Change(key, value);
    }
    if (!Step(statements_.begin.get())) return false;
    bool written = !writes.removeAll || Step(statements_.removeAll.get());
    for (auto change = writes.changes.begin(); written && change != writes.changes.end(); ++change) {
        written = Change(change->first, change->second);
    }
    for (auto table = writes.tables.begin(); written && table != writes.tables.end(); ++table) {
        written = ReplaceRows(table->first, table->second);
    }
    if (written) written = Step(statements_.commit.get());
    // A failed statement or commit may have ended the transaction already.
    if (!written && !sqlite3_get_autocommit(db_.get())) Step(statements_.rollback.get());
    return written;
}

bool SqlitePreferences::Change(const std::string& key, const std::optional<PreferenceValue>& value) {
    if (!value) {
        BindText(statements_.remove.get(), 1, key);
        return Step(statements_.remove.get());
    }
    sqlite3_stmt* upsert = statements_.upsert.get();
    BindText(upsert, 1, key);
    std::visit(
        [upsert](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                sqlite3_bind_int(upsert, 2, v);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_double(upsert, 2, v);
            } else {
                BindText(upsert, 2, v);
            }
        },
        *value);
    return Step(upsert);
}

bool SqlitePreferences::Step(sqlite3_stmt* statement) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) lastError_ = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

}  // namespace engine
