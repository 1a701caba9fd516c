#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels (top row first) as a PNG file; false with a reason on failure.
bool WritePng(const std::filesystem::path& file, std::span<const std::uint8_t> rgba, int width, int height,
              std::string& error);

// Reads a PNG file as RGBA pixels (top row first); false with a reason on failure.
bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string& error);

}  // namespace engine
