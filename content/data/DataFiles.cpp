/*
 * Looks up a data file's text in the built-in array by name, and parses such text for a reader
 * function. Failures in parsing or reading come out as a DataError with the file's name in front.
 */
#include "content/data/DataFiles.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace content {

std::string_view EmbeddedDataFile(std::string_view name) {
    for (std::size_t i = 0; i < detail::kDataFileCount; ++i) {
        if (detail::kDataFiles[i].name == name) return detail::kDataFiles[i].text;
    }
    throw DataError("content/data/" + std::string(name) + ": no such data file");
}

void ReadTable(std::string_view name, std::string_view text, const std::function<void(const DataField&)>& read) {
    const std::string where = "content/data/" + std::string(name) + ": ";
    nlohmann::json data;
    try {
        data = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Past its tag ("[json.exception.parse_error.101] "), the message says where and what; it
        // quotes what was read last, which can be the whole file.
        const std::string_view message = e.what();
        const std::size_t tag = message.find("] ");
        throw DataError(where + "is not JSON: " +
                        engine::CutShort(tag == std::string_view::npos ? message : message.substr(tag + 2), 200));
    }
    try {
        // The fields point into the local data, so the reader must copy out what it keeps before
        // it returns.
        read(DataField(data));
    } catch (const std::exception& e) {
        throw DataError(where + e.what());
    }
}

}  // namespace content
