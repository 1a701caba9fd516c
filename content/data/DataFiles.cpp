/*
 * Looks up a built-in text by name, parses it and passes the result to the caller's function,
 * putting the file's path in front of any error.
 */
#include "content/data/DataFiles.h"

#include <stdexcept>
#include <string>

namespace content {

void ReadData(std::string_view name, const std::function<void(const nlohmann::json&)>& read) {
    const std::string where = "content/data/" + std::string(name);
    const detail::EmbeddedFile* file = nullptr;
    for (std::size_t i = 0; i < detail::kDataFileCount; ++i) {
        if (detail::kDataFiles[i].name == name) file = &detail::kDataFiles[i];
    }
    if (!file) throw std::runtime_error(where + ": no such data file");
    ParseData(where, file->text, read);
}

void ParseData(const std::string& where, std::string_view text, const std::function<void(const nlohmann::json&)>& read) {
    try {
        // The callback runs inside the try block too, so its own complaints also gain the path.
        read(nlohmann::json::parse(text));
    } catch (const std::exception& e) {
        throw std::runtime_error(where + ": " + e.what());
    }
}

}  // namespace content
