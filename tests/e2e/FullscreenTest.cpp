#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Png.h"
#include "tests/e2e/LanedashProcess.h"

namespace {

using Fullscreen = e2e::LanedashProcess;

struct Shot {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;

    // The sky's blue; black or white there is surface nothing was drawn on, as with a
    // picture laid out for another size.
    bool Sky(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
        return rgba.at(i + 2) > rgba.at(i) + 15;
    }
};

// On a bare X server (no window manager) F11 fills the 1280x1024 screen with the 9:16
// picture, and the second F11 brings back the 540x960 window filled edge to edge.
TEST_F(Fullscreen, F11FillsTheScreenAndTheSecondBringsTheWindowBackLaidOutForEach) {
    const auto input = Write("f11.txt", "1.0 key F11\n2.5 key F11\n");
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--play", "--input", input.string(), "--screenshot",
                                   "2", (dir / "full.png").string(), "--screenshot", "3.6", (dir / "back.png").string()}),
              0)
        << errors;
    for (const auto& [file, width, height] : {std::tuple{"full.png", 576, 1024}, {"back.png", 540, 960}}) {
        Shot shot;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(dir / file, shot.rgba, shot.width, shot.height, error)) << error;
        EXPECT_EQ(shot.width, width) << file;
        EXPECT_EQ(shot.height, height) << file;
        for (const int x : {2, shot.width / 2, shot.width - 3}) EXPECT_TRUE(shot.Sky(x, 2)) << file << " at x " << x;
    }
}

}  // namespace
