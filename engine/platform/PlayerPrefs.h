#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

// Game code's view of the running engine's preferences store.
class PlayerPrefs {
public:
    // Every change made while it lives reaches the store as one commit (a purchase, a
    // reward); see PreferencesStore::Transaction.
    class Transaction : public PreferencesStore::Transaction {
    public:
        Transaction() : PreferencesStore::Transaction(store()) {}
    };

    static PreferencesStore& store() { return Engine::current().Service<PreferencesStore>(); }
    // Can write as well as read: a number kept as text or as an integral real is stored back as an
    // int.
    static int GetInt(const std::string& key, int fallback = 0) { return store().GetInt(key, fallback); }
    static float GetFloat(const std::string& key, float fallback = 0.0f) { return store().GetFloat(key, fallback); }
    static std::string GetString(const std::string& key, const std::string& fallback = "") {
        return store().GetString(key, fallback);
    }
    static void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
    static void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
    static bool HasKey(const std::string& key) { return store().HasKey(key); }
    static void DeleteKey(const std::string& key) { store().DeleteKey(key); }
};

}  // namespace engine
