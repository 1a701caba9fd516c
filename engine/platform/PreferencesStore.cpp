/*
 * Keeps typed preferences and rows of tables in memory and passes each change on to a backend when
 * there is one. The maps in memory answer the reads, while a second set holds only what the
 * backend has yet to take. A change updates both and then asks for a save, which does nothing
 * while a transaction is open or an earlier write is waiting for its retry. A number read under
 * another type may be converted, and is then written back by the same path.
 */
#include "engine/platform/PreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferencesFolder.h"

#include <charconv>
#include <exception>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <utility>

namespace engine {
namespace {

// A plain lookup without conversion: a key held as another type counts as missing.
template <typename T>
T Read(const std::map<std::string, PreferenceValue>& values, const std::string& key, T fallback) {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

// The whole text as a finite number, or nothing.
std::optional<double> NumberInText(const std::string& text) {
    double number = 0.0;
    const char* end = text.data() + text.size();
    const auto [last, ec] = std::from_chars(text.data(), end, number);
    // Parsing must reach the end of the text, so "12" passes while "12 " and "" do not. from_chars
    // also accepts "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || last != end || !std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<int> WholeNumber(std::optional<double> number) {
    // The range is tested before the cast, since casting a double outside int's range is
    // undefined. 3.0 gives 3, while 3.5 and 3e9 give nothing.
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// Only conversions that lose nothing; an int read as a float is not one of them, see above.
template <typename T>
std::optional<T> Converted(const PreferenceValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    if constexpr (std::is_same_v<T, int>) {
        if (const auto* real = std::get_if<float>(&value)) return WholeNumber(static_cast<double>(*real));
        return text ? WholeNumber(NumberInText(*text)) : std::nullopt;
    } else {
        // A held int is not text, so it ends here with no number and the caller's fallback stands.
        const std::optional<double> number = text ? NumberInText(*text) : std::nullopt;
        if (!number || std::abs(*number) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(*number);
    }
}

// Handles text and float only; std::get would throw on an int. ReadNumber calls it after a
// conversion succeeded, which it never does from an int.
std::string Describe(const PreferenceValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return "the text '" + *text + "'";
    std::ostringstream number;
    number << std::get<float>(value);
    return "the real " + number.str();
}

}  // namespace

// The count of exceptions in flight is compared again at the end, so a transaction begun during
// unwinding is taken back only for a new one: 1 before and 1 after commits, 1 before and 2 after
// does not.
PreferencesStore::Transaction::Transaction(PreferencesStore& store)
    : store_(store), exceptionsBefore_(std::uncaught_exceptions()) {
    store_.BeginTransaction();
}

PreferencesStore::Transaction::~Transaction() { store_.EndTransaction(std::uncaught_exceptions() > exceptionsBefore_); }

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesBackend> backend) : backend_(std::move(backend)) {
    if (backend_) {
        values_ = backend_->LoadAll();
        tables_ = backend_->LoadTables();
    }
}

PreferencesStore::~PreferencesStore() {
    // Writes directly instead of through Save, which would refuse while a failed write waits for
    // its retry.
    if (!unsaved_.empty() && backend_) backend_->Write(unsaved_);
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFolder(const std::filesystem::path& folder,
                                                              const std::vector<RowTable>& tables) {
    return std::make_unique<PreferencesStore>(OpenPreferencesFolder(folder, tables));
}

template <typename T>
T PreferencesStore::ReadNumber(const std::string& key, T fallback) {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    const std::optional<T> converted = Converted<T>(found->second);
    if (!converted) return fallback;
    std::ostringstream number;
    number << *converted;
    // Logged before Set, which overwrites the value that found points to. Once stored, the key
    // holds the type asked for, so the next such read returns early without a warning.
    Log::Warning("preferences: '" + key + "' held " + Describe(found->second) + " where " +
                 (std::is_same_v<T, int> ? "a whole number" : "a real") + " belongs; read it as " + number.str() +
                 " and stored it back as one");
    Set(key, *converted);
    return *converted;
}

int PreferencesStore::GetInt(const std::string& key, int fallback) { return ReadNumber(key, fallback); }

float PreferencesStore::GetFloat(const std::string& key, float fallback) { return ReadNumber(key, fallback); }

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
    return Read(values_, key, fallback);
}

void PreferencesStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferencesStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferencesStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferencesStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferencesStore::DeleteKey(const std::string& key) {
    // Deleting an absent key costs no write.
    if (values_.erase(key) == 0) return;
    unsaved_.Add(key, std::nullopt);
    Save();
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    unsaved_.Clear();
    unsaved_.removeAll = true;
    Save();
}

const std::vector<Row>& PreferencesStore::Rows(const std::string& table) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Row> kNone;
    const auto found = tables_.find(table);
    return found == tables_.end() ? kNone : found->second;
}

void PreferencesStore::SetRows(const std::string& table, std::vector<Row> rows) {
    // Copied before the move below, which leaves rows without its contents.
    unsaved_.tables[table] = rows;
    tables_[table] = std::move(rows);
    Save();
}

void PreferencesStore::Set(const std::string& key, PreferenceValue value) {
    PreferenceValue& stored = values_[key];
    stored = std::move(value);
    unsaved_.Add(key, stored);
    Save();
}

void PreferencesStore::BeginTransaction() {
    if (openTransactions_++ == 0) {
        // Only the outermost level takes the snapshot. It includes the unsaved changes, so those
        // waiting from before the transaction survive if it is taken back.
        beforeTransaction_ = Snapshot{values_, tables_, unsaved_};
        transactionAbandoned_ = false;
    }
}

void PreferencesStore::EndTransaction(bool abandoned) {
    // One abandoned level condemns the whole group, even if the exception is caught inside the
    // outer one: at depth 2 the inner end only records it, and the clean outer end then restores
    // the snapshot.
    transactionAbandoned_ = transactionAbandoned_ || abandoned;
    if (--openTransactions_ > 0) return;
    if (transactionAbandoned_ && beforeTransaction_) {
        values_ = std::move(beforeTransaction_->values);
        tables_ = std::move(beforeTransaction_->tables);
        unsaved_ = std::move(beforeTransaction_->unsaved);
        Log::Warning("preferences: a group of changes was left part-way by an error and taken back whole");
    }
    beforeTransaction_.reset();
    // The depth is 0 by now, without which Save would return at once.
    Save();
}

void PreferencesStore::RetryUnsaved(std::chrono::steady_clock::time_point now) {
    if (failing_ && now - lastFailure_ >= kRetryInterval) {
        // Cleared first because Save refuses while it is set; another failure sets it again and
        // restarts the interval.
        failing_ = false;
        Save();
    }
}

// While saves fail, changes gather and wait for the retry instead of each costing a failed
// write of its own.
void PreferencesStore::Save() {
    if (openTransactions_ > 0 || failing_ || unsaved_.empty()) return;
    // Without a backend the changes count as saved, so they do not pile up. After a refused write
    // unsaved_ is kept whole, and later changes to a key replace its pending value, so the retry
    // sends only the latest.
    if (!backend_ || backend_->Write(unsaved_)) {
        unsaved_.Clear();
        return;
    }
    failing_ = true;
    lastFailure_ = std::chrono::steady_clock::now();
}

}  // namespace engine
