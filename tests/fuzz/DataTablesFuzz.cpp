// Any text as one of the data tables, the others as shipped: the tables read or throw one
// content::DataError; nothing else (a crash, another exception, undefined behaviour) is
// allowed. The first byte picks the table.
#include "content/data/DataFiles.h"
#include "content/data/DataTables.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view file = content::detail::kDataFiles[data[0] % content::detail::kDataFileCount].name;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        content::ReadDataTables([&](std::string_view name) { return name == file ? text : content::EmbeddedDataFile(name); });
    } catch (const content::DataError&) {
    }
    return 0;
}
