#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One level of a texture's chain of ever smaller pictures, RGBA8, top row first.
struct MipLevel {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The levels below a picture of width x height down to 1x1, each half the one above
// (rounded down, at least 1), every pixel a bilinear sample of the level above at its
// centre: for even sides that is the average of a 2x2 block. Worked out here instead of by
// the GL driver, because software GL compiles a drawing program for each level it makes.
std::vector<MipLevel> MipChain(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
