#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

// Reads the data file content/data/NAME, built into the program, and hands it to `read`.
// A missing file, bad JSON or a mistake `read` finds (a missing key, a wrong type, a value
// out of range: throw std::runtime_error or let nlohmann's exceptions through) comes out as
// one std::runtime_error naming the file.
void ReadData(std::string_view name, const std::function<void(const nlohmann::json&)>& read);
// The same for a text that is already at hand; `where` names it in the error.
void ParseData(const std::string& where, std::string_view text, const std::function<void(const nlohmann::json&)>& read);

namespace detail {
struct EmbeddedFile {
    const char* name;
    const char* text;
};
extern const EmbeddedFile kDataFiles[];
extern const std::size_t kDataFileCount;
}  // namespace detail

}  // namespace content
