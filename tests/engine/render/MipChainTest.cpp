/*
 * Checks the chain of ever smaller pictures made from RGBA pixels: its sizes, how texels are
 * averaged, and which input gives an empty chain. The full-size picture is not part of the chain,
 * whose first entry is already halved.
 */
#include "engine/render/MipChain.h"

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Alpha is fixed at 255, so only the brightness varies between texels.
std::vector<std::uint8_t> Grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 255});
    return rgba;
}

TEST(MipChainTest, EachLevelHalvesDownToOnePixel) {
    const std::pair<int, int> sides[] = {{64, 96}, {90, 90}, {1, 8}, {5, 3}};
    for (const auto& [width, height] : sides) {
        const auto chain = engine::MipChain(std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 7), width, height);
        ASSERT_FALSE(chain.empty()) << width << "x" << height;
        int w = width, h = height;
        for (const engine::MipLevel& level : chain) {
            // Halving rounds down but stops at 1, so a 1x8 picture goes on as 1x4, 1x2 and 1x1,
            // and 5x3 gives 2x1 and then 1x1.
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            EXPECT_EQ(level.width, w);
            EXPECT_EQ(level.height, h);
            EXPECT_EQ(level.pixels, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 7)) << "a flat picture stays flat";
        }
        EXPECT_EQ(chain.back().width * chain.back().height, 1);
    }
}

TEST(MipChainTest, EvenSidesAverageTwoByTwoBlocks) {
    const auto chain = engine::MipChain(Grey({0, 100, 200, 255,
                                               50, 150, 0, 1,
                                               10, 10, 30, 30,
                                               10, 10, 30, 30}),
                                        4, 4);
    ASSERT_EQ(chain.size(), 2u);
    // The first block is (0 + 100 + 50 + 150) / 4 = 75; the last level averages these four
    // results, 229 / 4, to 57.
    EXPECT_EQ(chain[0].pixels, Grey({75, 114, 10, 30}));
    EXPECT_EQ(chain[1].pixels, Grey({57}));
}

// In the second case 0.75 lies between 0 and 40 and gives 30, while 3.25 lies between 120 and 160
// and gives 130.
TEST(MipChainTest, AnOddSideSamplesBetweenItsPixels) {
    // Three pixels to one: the one centre sits on the middle pixel.
    EXPECT_EQ(engine::MipChain(Grey({0, 90, 255}), 3, 1).at(0).pixels, Grey({90}));
    // Five to two: the centres fall at 0.75 and 3.25 pixels in.
    EXPECT_EQ(engine::MipChain(Grey({0, 40, 80, 120, 160}), 5, 1).at(0).pixels, Grey({30, 130}));
}

TEST(MipChainTest, PixelsThatDoNotFitTheSizeGiveNoChain) {
    // Twelve bytes are given where 2x2 needs sixteen.
    EXPECT_TRUE(engine::MipChain(Grey({1, 2, 3}), 2, 2).empty());
    EXPECT_TRUE(engine::MipChain({}, 0, 0).empty());
    EXPECT_TRUE(engine::MipChain(Grey({9}), 1, 1).empty()) << "one pixel has nothing below it";
}

}  // namespace
