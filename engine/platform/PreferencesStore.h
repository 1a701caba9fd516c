#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A preference holds exactly one typed value.
using PreferenceValue = std::variant<int, float, std::string>;

// A table of rows kept beside the preferences, such as a board of best results: its name
// (lower-case letters and '_') and its columns in order, each of one type. The game names
// its tables when it opens the store; rows keep the columns' order.
struct RowTable {
    enum class Column : std::uint8_t { Integer, Real, Text, Blob };
    std::string name;
    std::vector<std::pair<std::string, Column>> columns;
};
using RowCell = std::variant<std::int64_t, double, std::string, std::vector<std::uint8_t>>;
using Row = std::vector<RowCell>;
using RowTables = std::map<std::string, std::vector<Row>>;

// Changes that reach the file together or not at all.
struct PreferenceWrites {
    bool removeAll = false;  // Applied before the changes; rows of tables stay.
    std::map<std::string, std::optional<PreferenceValue>> changes;  // An empty value removes its key.
    RowTables tables;  // Each list of rows takes the place of all its table held.

    bool empty() const { return !removeAll && changes.empty() && tables.empty(); }
    void Add(const std::string& key, std::optional<PreferenceValue> value) { changes[key] = std::move(value); }
    void Clear() {
        removeAll = false;
        changes.clear();
        tables.clear();
    }
};

// Durable storage behind the store.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;
    virtual std::map<std::string, PreferenceValue> LoadAll() = 0;
    // The rows of the tables it keeps, by table.
    virtual RowTables LoadTables() { return {}; }
    // All of the writes are committed before it returns true, or none is and it returns
    // false, so the caller keeps them to try again.
    virtual bool Write(const PreferenceWrites& writes) = 0;
};

// Typed key/value preferences. Reads come from memory; a backend, when present,
// persists each change at once. Reading a key with the wrong type gives the fallback
// (so a float read of an int key is 0), as game code relies on, except for a number kept
// as another type that converts without loss: a whole number read from text or from an
// integral real, a real read from text. That is read as the number, logged once and
// stored back with the type asked for.
// Changes the backend could not take (a full disk, a lock) stay in memory as unsaved and
// are tried again, all together, with the next change or from RetryUnsaved.
class PreferencesStore {
public:
    // Groups the changes made while it lives into one commit, so a purchase or a reward
    // reaches the file whole or not at all. Transactions nest; the outermost commits. One
    // left by an exception takes every change made since the outermost began back, in
    // memory too, so nothing half done is ever seen or saved.
    class Transaction {
    public:
        explicit Transaction(PreferencesStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferencesStore& store_;
        int exceptionsBefore_;
    };

    // How long a failed save waits before the unsaved changes are tried again.
    static constexpr std::chrono::seconds kRetryInterval{2};

    // Memory only: for tests.
    PreferencesStore();
    // A null backend also gives a memory-only store.
    explicit PreferencesStore(std::unique_ptr<PreferencesBackend> backend);
    // Tries the unsaved changes once more.
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store file "prefs.sqlite" in the given folder; see OpenPreferencesFolder. This
    // never throws: the game always starts with what can be read.
    static std::unique_ptr<PreferencesStore> OpenFolder(const std::filesystem::path& folder,
                                                        const std::vector<RowTable>& tables = {});

    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // The rows of a table, in the order last set; none for a table never set or not kept.
    const std::vector<Row>& Rows(const std::string& table) const;
    // Replaces the rows of a table, saved like any change (in a transaction, with it).
    void SetRows(const std::string& table, std::vector<Row> rows);

    // True while some change could not be saved yet.
    bool HasUnsavedChanges() const { return !unsaved_.empty() && openTransactions_ == 0; }
    // Tries the unsaved changes again once kRetryInterval has passed since the last try.
    void RetryUnsaved(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());

    const std::map<std::string, PreferenceValue>& entries() const { return values_; }

private:
    struct Snapshot {
        std::map<std::string, PreferenceValue> values;
        RowTables tables;
        PreferenceWrites unsaved;
    };

    void Set(const std::string& key, PreferenceValue value);
    template <typename T>
    T ReadNumber(const std::string& key, T fallback);
    void BeginTransaction();
    void EndTransaction(bool abandoned);
    void Save();

    std::unique_ptr<PreferencesBackend> backend_;
    std::map<std::string, PreferenceValue> values_;
    RowTables tables_;
    PreferenceWrites unsaved_;
    std::chrono::steady_clock::time_point lastFailure_{};
    bool failing_ = false;
    int openTransactions_ = 0;
    bool transactionAbandoned_ = false;
    std::optional<Snapshot> beforeTransaction_;
};

}  // namespace engine
