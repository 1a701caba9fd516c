#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/platform/PreferencesStore.h"

namespace engine {

// Gives the store's unsaved changes another try each frame; the store spaces the tries.
class UnsavedPreferencesRetry final : public EngineSystem {
public:
    explicit UnsavedPreferencesRetry(PreferencesStore& store) : store_(store) {}
    void BeginFrame() override { store_.RetryUnsaved(); }

private:
    PreferencesStore& store_;
};

}  // namespace engine
