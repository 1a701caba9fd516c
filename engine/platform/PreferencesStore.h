#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// A preference holds exactly one typed value.
using PreferenceValue = std::variant<int, float, std::string>;

// Durable storage behind the store; every write is committed before it returns.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;
    virtual std::map<std::string, PreferenceValue> LoadAll() = 0;
    virtual void Put(const std::string& key, const PreferenceValue& value) = 0;
    virtual void Remove(const std::string& key) = 0;
    // One write, so a kill part-way never leaves half the keys behind.
    virtual void RemoveAll() = 0;
};

// Typed key/value preferences. Reads come from memory; a backend, when present,
// persists each change at once. Reading a key with the wrong type gives the fallback
// (so a float read of an int key is 0), as game code relies on, except for a number kept
// as another type that converts without loss: a whole number read from text or from an
// integral real, a real read from text. That is read as the number, logged once and
// stored back with the type asked for.
class PreferencesStore {
public:
    // Memory only: for tests.
    PreferencesStore();
    // A null backend also gives a memory-only store.
    explicit PreferencesStore(std::unique_ptr<PreferencesBackend> backend);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // The store file "prefs.sqlite" in the given folder. A damaged or unreadable file is
    // logged, moved aside and replaced by a fresh store; this never throws. When no file
    // can be written at all the store is memory-only, so the game still runs.
    static std::unique_ptr<PreferencesStore> OpenFolder(const std::filesystem::path& folder);

    int GetInt(const std::string& key, int fallback = 0);
    float GetFloat(const std::string& key, float fallback = 0.0f);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::map<std::string, PreferenceValue>& entries() const { return values_; }

private:
    void Set(const std::string& key, PreferenceValue value);
    template <typename T>
    T ReadNumber(const std::string& key, T fallback);

    std::unique_ptr<PreferencesBackend> backend_;
    std::map<std::string, PreferenceValue> values_;
};

}  // namespace engine
