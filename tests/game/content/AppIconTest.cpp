/*
 * Draws the app icon at each size in the parameter list and probes single pixels to check the
 * picture. DrawAppIcon returns a flat RGBA buffer, At turns a relative position into one pixel of
 * it, and the assertions compare that pixel's channels with loose bounds, so small changes of
 * shade pass.
 */
#include "content/icon/AppIcon.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Pixel {
    int r, g, b, a;
};

// Positions run from 0 to 1 with v = 0 at the first row, and fractions are cut off: at size 64,
// 0.55 becomes pixel 34 (0.55 * 63 = 34.65).
Pixel At(const std::vector<std::uint8_t>& rgba, int size, double u, double v) {
    const auto x = static_cast<std::size_t>(u * (size - 1));
    const auto y = static_cast<std::size_t>(v * (size - 1));
    const std::size_t i = (y * static_cast<std::size_t>(size) + x) * 4;
    return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3)};
}

class AppIconSizes : public ::testing::TestWithParam<int> {};

// At every installed size: transparent corners, an opaque square, the gold coin in the
// middle over sky above and the grey track below.
TEST_P(AppIconSizes, ShowsTheCoinOverSkyAndTrackInsideARoundedSquare) {
    const int size = GetParam();
    const std::vector<std::uint8_t> icon = content::DrawAppIcon(size);
    ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size * 4));

    for (const auto& [u, v] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) EXPECT_EQ(At(icon, size, u, v).a, 0);
    const Pixel coin = At(icon, size, 0.55, 0.55);
    EXPECT_EQ(coin.a, 255);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(coin.g, 150);
    EXPECT_LT(coin.b, 100);
    const Pixel sky = At(icon, size, 0.5, 0.1);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_EQ(sky.a, 255);
    const Pixel track = At(icon, size, 0.6, 0.95);
    // Near-equal channels mean grey, whatever the brightness.
    EXPECT_LT(std::abs(track.r - track.g) + std::abs(track.g - track.b), 30);
    EXPECT_LT(track.r, 140);
}

INSTANTIATE_TEST_SUITE_P(Installed, AppIconSizes, ::testing::Values(64, 128, 256));

TEST(AppIcon, RefusesANonPositiveSize) { EXPECT_THROW(content::DrawAppIcon(0), std::invalid_argument); }

}  // namespace
