#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PreferencesStore.h"

// The commits a store handed its backend, oldest first.
using PreferenceCommits = std::vector<engine::PreferenceWrites>;

// A backend that keeps nothing and records every commit, so a test can tell how many
// reached the file and what each one held.
class RecordingPreferencesBackend : public engine::PreferencesBackend {
public:
    explicit RecordingPreferencesBackend(PreferenceCommits& commits) : commits_(commits) {}

    std::map<std::string, engine::PreferenceValue> LoadAll() override { return {}; }
    bool Write(const engine::PreferenceWrites& writes) override {
        commits_.push_back(writes);
        return true;
    }

private:
    PreferenceCommits& commits_;
};

inline std::set<std::string> KeysOf(const engine::PreferenceWrites& commit) {
    std::set<std::string> keys;
    for (const auto& [key, value] : commit.changes) keys.insert(key);
    return keys;
}

// The commits that changed `key`.
inline PreferenceCommits CommitsWith(const PreferenceCommits& commits, const std::string& key) {
    PreferenceCommits found;
    for (const engine::PreferenceWrites& commit : commits) {
        if (commit.changes.contains(key)) found.push_back(commit);
    }
    return found;
}
