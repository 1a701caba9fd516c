#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Linked GL programs kept on disk, so a later start loads them instead of compiling their
// source: the driver's compiler then never starts, which saves start time and the
// megabytes it keeps once used. A file keeps the whole key it was made for (the caller's
// key holds the program's sources and the driver's vendor, renderer and version); one that
// is damaged, cut short or made for another key is refused here, and the caller compiles
// the program and stores it again.
class ShaderCache {
public:
    struct Binary {
        std::uint32_t format = 0;  // the driver's name for its binary format
        std::vector<std::uint8_t> bytes;
    };

    // An empty folder keeps nothing.
    explicit ShaderCache(std::filesystem::path folder = {});

    std::optional<Binary> Load(std::string_view key) const;
    // Best effort: a folder that cannot be written only means compiling next time.
    void Store(std::string_view key, const Binary& binary) const;

private:
    std::filesystem::path FileOf(std::string_view key) const;

    std::filesystem::path folder_;
};

}  // namespace engine
