#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "content/data/DataField.h"

namespace content {

// The text of content/data/NAME, built into the program; a DataError for a name it lacks.
std::string_view EmbeddedDataFile(std::string_view name);

// Parses `text` as the data table content/data/NAME and hands it to `read`. Bad JSON, or a
// mistake `read` finds, comes out as one DataError that starts with the file:
// "content/data/store.json: levelPrices[0] must be ...".
void ReadTable(std::string_view name, std::string_view text, const std::function<void(const DataField&)>& read);

namespace detail {
struct EmbeddedFile {
    const char* name;
    const char* text;
};
extern const EmbeddedFile kDataFiles[];
extern const std::size_t kDataFileCount;
}  // namespace detail

}  // namespace content
