#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Appends batches of lines to a file that is moved aside to "<file>.1", over the older one
// there, before a batch would take it past maxBytes: the two files together never hold
// much more than twice that. A batch goes in whole or not at all, so a failed write never
// leaves half a line behind. The file is opened for each batch, so one deleted or moved
// meanwhile is made afresh.
class RotatingFile {
public:
    RotatingFile(std::filesystem::path file, std::uintmax_t maxBytes);

    // Makes the folder when missing. Returns what failed, or no error when the batch went in.
    std::error_code Append(std::string_view lines);

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    std::filesystem::path older_;
    std::uintmax_t maxBytes_;
};

}  // namespace engine
