// Any stored ints under a boolean array's keys: decoding gives back at most as many
// entries as were stored, never hangs, never crashes. The input is read as int32 words:
// the length, then elements.
#include "engine/core/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "game/progress/BoolPrefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PreferencesStore store;
    engine::Engine engine;
    engine.Provide(store);
    const std::string name = "BuyPlayer";
    std::size_t words = size / sizeof(std::int32_t);
    for (std::size_t i = 0; i < words; ++i) {
        std::int32_t word = 0;
        std::memcpy(&word, data + i * sizeof word, sizeof word);
        if (i == 0) store.SetInt("Quillbox:Bool:L:" + name, word);
        else store.SetInt("Quillbox:Bool:" + name + std::to_string(i - 1), word);
    }
    const auto values = BoolPrefs::GetBoolArray(name);
    if (words > 0 && values.size() > BoolPrefs::kMaxArrayLength) std::abort();
    BoolPrefs::SetBoolArray(name, values);
    if (BoolPrefs::GetBoolArray(name) != values) std::abort();
    return 0;
}
