#include "engine/platform/PreferencesStore.h"

#include "engine/platform/PreferencesFolder.h"

#include <utility>

namespace engine {
namespace {

template <typename T>
T Read(const std::map<std::string, PreferenceValue>& values, const std::string& key, T fallback) {
    const auto found = values.find(key);
    if (found == values.end()) return fallback;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

}  // namespace

PreferencesStore::PreferencesStore() = default;

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesBackend> backend) : backend_(std::move(backend)) {
    if (backend_) values_ = backend_->LoadAll();
}

PreferencesStore::~PreferencesStore() = default;

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFolder(const std::filesystem::path& folder) {
    return std::make_unique<PreferencesStore>(OpenPreferencesFolder(folder));
}

int PreferencesStore::GetInt(const std::string& key, int fallback) const { return Read(values_, key, fallback); }

float PreferencesStore::GetFloat(const std::string& key, float fallback) const {
    return Read(values_, key, fallback);
}

std::string PreferencesStore::GetString(const std::string& key, const std::string& fallback) const {
    return Read(values_, key, fallback);
}

void PreferencesStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferencesStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferencesStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool PreferencesStore::HasKey(const std::string& key) const { return values_.contains(key); }

void PreferencesStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) > 0 && backend_) backend_->Remove(key);
}

void PreferencesStore::DeleteAll() {
    values_.clear();
    if (backend_) backend_->RemoveAll();
}

void PreferencesStore::Set(const std::string& key, PreferenceValue value) {
    PreferenceValue& stored = values_[key];
    stored = std::move(value);
    if (backend_) backend_->Put(key, stored);
}

}  // namespace engine
