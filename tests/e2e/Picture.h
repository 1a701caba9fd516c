#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Png.h"

namespace e2e {

// A screenshot read back for checks on its pixels.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    bool Load(const std::filesystem::path& file, std::string& error) {
        return engine::ReadPng(file, rgba, width, height, error);
    }
    glm::ivec3 At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2)};
    }
    // Distinct colours in a band of rows, from the top.
    std::size_t Colours(int fromRow, int toRow) const {
        std::set<int> colours;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < width; ++x) {
                const glm::ivec3 c = At(x, y);
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        }
        return colours.size();
    }
};

}  // namespace e2e
