/*
 * Shrinks an RGBA picture step by step on the CPU. MipChain feeds the source to Halve, then feeds
 * each result back in until both sides are 1. For every new pixel Halve blends two rows and two
 * columns of the level above, which TapOf picks and weighs. Because each level is made from the
 * rounded bytes of the one before, rounding carries down the chain.
 */
#include "engine/render/MipChain.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// Where the centre of pixel `i` of `to` pixels falls among `from` pixels: the two
// neighbours it lies between and the weight of the second.
struct Tap {
    int first;
    int second;
    float weight;
};

// Centres lie at i + 0.5, so the half is added before scaling and taken off after. Going from 5
// pixels to 2, i = 0 gives 0.5 * 2.5 - 0.5 = 0.75: pixels 0 and 1, with weight 0.75 on pixel 1. A
// side of 1 gives pixel 0 twice.
Tap TapOf(int i, int to, int from) {
    const float at = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
    const float floor = std::floor(at);
    const int first = std::clamp(static_cast<int>(floor), 0, from - 1);
    return {first, std::min(first + 1, from - 1), at - floor};
}

MipLevel Halve(const std::vector<std::uint8_t>& above, int width, int height) {
    MipLevel level;
    level.width = std::max(1, width / 2);
    level.height = std::max(1, height / 2);
    level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) * 4);
    const auto at = [&](int x, int y, int channel) {
        return static_cast<float>(above[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                                        static_cast<std::size_t>(channel)]);
    };
    for (int y = 0; y < level.height; ++y) {
        const Tap row = TapOf(y, level.height, height);
        for (int x = 0; x < level.width; ++x) {
            const Tap column = TapOf(x, level.width, width);
            for (int c = 0; c < 4; ++c) {
                const float top = at(column.first, row.first, c) * (1.0f - column.weight) + at(column.second, row.first, c) * column.weight;
                const float bottom = at(column.first, row.second, c) * (1.0f - column.weight) + at(column.second, row.second, c) * column.weight;
                const float value = top * (1.0f - row.weight) + bottom * row.weight;
                level.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) + static_cast<std::size_t>(x)) * 4 +
                             static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    return level;
}

}  // namespace

std::vector<MipLevel> MipChain(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<MipLevel> chain;
    // Halve indexes the buffer without bounds checks, so a size that doesn't match ends here with
    // an empty chain. A 1x1 source also gives an empty chain, having nothing below it.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) return chain;
    while (width > 1 || height > 1) {
        // Halve has finished reading the last level before push_back can move the chain's storage.
        MipLevel level = Halve(chain.empty() ? rgba : chain.back().pixels, width, height);
        width = level.width;
        height = level.height;
        chain.push_back(std::move(level));
    }
    return chain;
}

}  // namespace engine
