/*
 * Compares two screenshots of the same seeded run that differ only in the stored palette setting.
 * Each run goes through the virtual display and leaves a picture in the scratch folder; the pixels
 * are then compared one by one. The share of changed pixels and the highest changed row decide
 * whether the recolouring stayed where it belongs.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "tests/e2e/LanedashProcess.h"
#include "tests/e2e/Picture.h"

namespace {

using PaletteRun = e2e::LanedashProcess;
using e2e::Picture;

// The same run drawn twice with a fixed frame time, once with the colour-blind palette
// stored: only the hurdles and pickups change colour, the sky, the track, the runner and the
// interface stay as they were.
TEST_F(PaletteRun, TheStoredColourBlindPaletteRecoloursOnlyHurdlesAndPickupsInTheWindow) {
    const auto picture = [&](const std::string& name, int colourBlind) {
        const auto shot = dir / (name + ".png");
        // Each run gets its own data folder, so nothing stored by the first reaches the second.
        EXPECT_EQ(RunOnVirtualDisplay({"--play", "--seed", "13", "--god", "--set-int", "Tutorial=1", "--set-int",
                                       "colourBlindPalette=" + std::to_string(colourBlind), "--dt", "0.0625", "--data-dir",
                                       (dir / name).string(), "--size", "270x480", "--screenshot", "6", shot.string()}),
                  0)
            << errors;
        Picture taken;
        std::string error;
        EXPECT_TRUE(taken.Load(shot, error)) << error;
        return taken;
    };
    const Picture usual = picture("usual", 0);
    const Picture safe = picture("safe", 1);
    // The loops below index both pictures by the first one's size, so a mismatch has to end the
    // test here.
    ASSERT_EQ(usual.width, safe.width);
    ASSERT_EQ(usual.height, safe.height);
    ASSERT_GT(usual.width, 0);

    std::size_t changed = 0;
    int changedTop = usual.height;
    for (int y = 0; y < usual.height; ++y) {
        for (int x = 0; x < usual.width; ++x) {
            const glm::ivec3 d = glm::abs(usual.At(x, y) - safe.At(x, y));
            // Small differences are let through: 8 + 8 + 8 = 24 is skipped, 9 + 8 + 8 = 25 counts.
            if (d.r + d.g + d.b <= 24) continue;
            ++changed;
            changedTop = std::min(changedTop, y);
        }
    }
    const double share = static_cast<double>(changed) / (static_cast<double>(usual.width) * static_cast<double>(usual.height));
    // At 270x480 there are 129600 pixels, so at least 260 must change and fewer than 19440 may.
    EXPECT_GT(share, 0.002) << "the hurdles ahead kept their colours";
    EXPECT_LT(share, 0.15) << "more than the hurdles and pickups changed";
    // With 480 rows the topmost change must lie below row 96.
    EXPECT_GT(changedTop, usual.height / 5) << "the sky or the score changed";
}

}  // namespace
