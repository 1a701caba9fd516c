#include "engine/platform/SqliteRows.h"

#include "engine/platform/SqliteHandles.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace engine::sqlite {
namespace {

// Steps through one ordered scan, keeping every row up to the first that cannot be read.
std::string ReadInOrder(sqlite3* db, std::string_view sql, std::map<std::string, PreferenceValue>& values) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        return sqlite3_errmsg(db);
    }
    const Statement select(raw);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        if (std::optional<PreferenceValue> value = ColumnValue(raw, 1)) values.emplace(ColumnText(raw, 0), *value);
    }
    return step == SQLITE_DONE ? std::string() : sqlite3_errmsg(db);
}

// "file:" URI of a path, for opening with URI parameters.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* const kHex = "0123456789abcdef";
            uri += '%';
            uri += kHex[(c >> 4) & 0xf];
            uri += kHex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

ReadableKeys ReadWith(const std::string& name, int flags, std::string_view setUp = {}) {
    ReadableKeys result;
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_NOMUTEX | flags, nullptr);
    const Database db(raw);
    if (code != SQLITE_OK) {
        result.problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        return result;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (!setUp.empty()) sqlite3_exec(db.get(), std::string(setUp).c_str(), nullptr, nullptr, nullptr);
    result.problem = ReadInOrder(db.get(), "SELECT key, value FROM preferences ORDER BY key", result.values);
    if (!result.problem.empty()) ReadInOrder(db.get(), "SELECT key, value FROM preferences ORDER BY key DESC", result.values);
    return result;
}

}  // namespace

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::optional<PreferenceValue> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 whole = sqlite3_column_int64(statement, column);
            if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return std::nullopt;
            return static_cast<int>(whole);
        }
        case SQLITE_FLOAT: {
            const double real = sqlite3_column_double(statement, column);
            // An infinity stays one; a finite real past a float's range is no float of ours.
            if (std::isfinite(real) && std::abs(real) > std::numeric_limits<float>::max()) return std::nullopt;
            return static_cast<float>(real);
        }
        case SQLITE_TEXT: return ColumnText(statement, column);
        default: return std::nullopt;
    }
}

ReadableKeys ReadReadableKeys(const std::filesystem::path& file) {
    ReadableKeys result = ReadWith(file.string(), SQLITE_OPEN_READONLY);
    // A WAL-mode file needs its shared-memory file, which a full disk cannot give. A
    // writable connection in exclusive locking mode keeps that index in its own memory and
    // still reads the WAL; nothing is written, since it reads and closes without a
    // checkpoint.
    if (result.values.empty() && !result.problem.empty()) {
        ReadableKeys exclusive = ReadWith(file.string(), SQLITE_OPEN_READWRITE, "PRAGMA locking_mode=EXCLUSIVE");
        if (!exclusive.values.empty()) result = std::move(exclusive);
    }
    // In a folder that cannot be written, read as immutable it gives what was folded into
    // the file.
    if (result.values.empty() && !result.problem.empty()) {
        ReadableKeys immutable = ReadWith(FileUri(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (!immutable.values.empty()) result = std::move(immutable);
    }
    return result;
}

}  // namespace engine::sqlite
