#include "engine/render/ShaderCache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace engine {

namespace {

// The second layout: the first kept only the key's fingerprint, so a file that claimed
// another program's fingerprint was taken for it.
constexpr std::array<char, 4> kMagic = {'L', 'D', 'S', '2'};
// Large enough for any program of ours by far; a bigger length is a damaged file.
constexpr std::uint64_t kLargestBinary = 16u << 20;

// FNV-1a: stable across builds and machines, unlike std::hash. A hash given goes on from
// the bytes it was taken over.
std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// Followed by the key itself, then the binary; the checksum covers both.
struct Header {
    std::array<char, 4> magic = kMagic;
    std::uint32_t format = 0;
    std::uint64_t key = 0;  // its fingerprint, which also names the file
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
    std::uint64_t keyLength = 0;
};

std::uint64_t Checksum(std::string_view key, const std::vector<std::uint8_t>& bytes) {
    return Fingerprint(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), Fingerprint(key));
}

}  // namespace

ShaderCache::ShaderCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ShaderCache::FileOf(std::string_view key) const {
    // Sixteen hex digits and the terminating zero.
    std::array<char, 17> name{};
    std::snprintf(name.data(), name.size(), "%016llx", static_cast<unsigned long long>(Fingerprint(key)));
    return folder_ / (std::string(name.data()) + ".bin");
}

std::optional<ShaderCache::Binary> ShaderCache::Load(std::string_view key) const {
    if (folder_.empty()) return std::nullopt;
    std::ifstream in(FileOf(key), std::ios::binary);
    Header header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    if (header.magic != kMagic || header.key != Fingerprint(key) || header.keyLength != key.size() ||
        header.length == 0 || header.length > kLargestBinary) {
        return std::nullopt;
    }
    // Another program's entry can carry this fingerprint; only the whole key, sources and
    // driver, tells what the binary was built from.
    std::string builtFrom(static_cast<std::size_t>(header.keyLength), '\0');
    if (!in.read(builtFrom.data(), static_cast<std::streamsize>(builtFrom.size())) || builtFrom != key) return std::nullopt;
    Binary binary{header.format, std::vector<std::uint8_t>(static_cast<std::size_t>(header.length))};
    if (!in.read(reinterpret_cast<char*>(binary.bytes.data()), static_cast<std::streamsize>(header.length))) return std::nullopt;
    if (in.peek() != std::ifstream::traits_type::eof() || Checksum(key, binary.bytes) != header.checksum) return std::nullopt;
    return binary;
}

void ShaderCache::Store(std::string_view key, const Binary& binary) const {
    if (folder_.empty() || binary.bytes.empty() || binary.bytes.size() > kLargestBinary) return;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = FileOf(key);
    // A name of its own, so two games starting at once never write into one file.
    std::filesystem::path partial = file;
    partial += ".part" + std::to_string(std::random_device{}());
    const Header header{kMagic, binary.format, Fingerprint(key), binary.bytes.size(), Checksum(key, binary.bytes), key.size()};
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(key.data(), static_cast<std::streamsize>(key.size()));
        out.write(reinterpret_cast<const char*>(binary.bytes.data()), static_cast<std::streamsize>(binary.bytes.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(partial, error);
            return;
        }
    }
    // Renamed into place whole, so a reader never sees half a file.
    std::filesystem::rename(partial, file, error);
    if (error) std::filesystem::remove(partial, error);
}

}  // namespace engine
