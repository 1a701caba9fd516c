// Any bytes as the store file: opening never crashes or throws, the store takes writes,
// and a write that returned is there when the folder is opened again.
#include "engine/core/Log.h"
#include "engine/platform/PreferencesStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lanedash-fuzz-prefs-" + std::to_string(getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEcho(engine::LogLevel::Error);
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(Folder() / "prefs.sqlite", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
    {
        auto store = engine::PreferencesStore::OpenFolder(Folder());
        for (const auto& [key, value] : store->entries()) (void)store->GetString(key, "");
        store->SetInt("coinsCount", 77);
    }
    auto again = engine::PreferencesStore::OpenFolder(Folder());
    if (again->GetInt("coinsCount") != 77) std::abort();
    return 0;
}
