// Any text as a data table: the readers accept it or throw one std::runtime_error; nothing
// else (a crash, another exception, undefined behaviour) is allowed. The first byte picks
// the table.
#include "content/data/DataFiles.h"
#include "content/track/Blocks.h"
#include "content/track/Patches.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] % 2 == 0) {
            content::ParseData("track.json", text, [](const nlohmann::json& json) { content::ReadTrackTuning(json, 6.0f); });
        } else {
            content::ParseData("blocks.json", text, [](const nlohmann::json& json) { content::ParseBlockLayouts(json); });
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
