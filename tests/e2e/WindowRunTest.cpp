#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"
#include "tests/e2e/Picture.h"

namespace {

using WindowRun = e2e::LanedashProcess;
using e2e::Picture;
namespace fs = std::filesystem;

TEST_F(WindowRun, AScreenshotOfARunShowsSkyAboveAndABusyTrackBelow) {
    const auto shot = dir / "run.png";
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--play", "--screenshot", "2", shot.string()}), 0)
        << errors;
    Picture picture;
    std::string error;
    ASSERT_TRUE(picture.Load(shot, error)) << error;
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // An even sky at the top: the fog takes its colour, so nothing shows against it.
    const glm::ivec3 sky = picture.At(picture.width / 2, 10);
    EXPECT_LE(picture.Colours(0, 20), 3u);
    EXPECT_GT(sky.r + sky.g + sky.b, 3 * 60) << "not a black frame";
    // The lower half holds the track with its lane markings, the runner and the scenery:
    // a blank or one-colour frame fails here.
    EXPECT_GT(picture.Colours(picture.height / 2, picture.height), 100u);
    EXPECT_NE(picture.At(picture.width / 2, picture.height * 3 / 4), sky);
}

TEST_F(WindowRun, ScriptedInputDrivesAWindowedRunAsItDoesAHeadlessOne) {
    const auto data = (dir / "data").string();
    const auto input = Write("boot.txt", "0.5 press AcceptButton\n1.0 press ConfirmButton\n");
    const auto shot = dir / "bar.png";
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", data, "--offline", "--input", input.string(), "--screenshot", "3", shot.string()}), 0)
        << errors;
    Picture picture;
    std::string error;
    ASSERT_TRUE(picture.Load(shot, error)) << error;
    EXPECT_GT(picture.Colours(0, picture.height), 20u) << "a blank or one-colour frame";

    // What the window's presses stored, a headless start on the same folder sees.
    ASSERT_EQ(Run({"--headless", "--data-dir", data, "--seconds", "0.5", "--report", (dir / "report.json").string()}), 0)
        << errors;
    std::ifstream in(dir / "report.json");
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["consent"], nlohmann::json({{"ConsentValue", 0}, {"GDRPEnable", 1}}));
    EXPECT_EQ(report["boot"]["popup"], false);
}

// A run that ends at the first hurdle stores its score as the high score: with a fixed frame
// time the window's run plays the headless one frame for frame, so both store the same, and
// two windowed runs draw the same picture mid-run. The step is exact in binary, so every run
// counts the same number of frames to each moment.
// The linked GL programs are kept where caches go; the copy older versions kept in the data
// folder is removed.
TEST_F(WindowRun, LinkedProgramsAreKeptInTheCacheFolderAndTheOldCopyGoes) {
    const fs::path old = dir / "data" / "shaders";
    fs::create_directories(old);
    Write("data/shaders/0123abcd.bin", "a program of an older version");
    const auto shot = dir / "shot.png";
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--offline", "--screenshot", "1", shot.string()}), 0)
        << errors;
    EXPECT_FALSE(fs::exists(old));
    const fs::path cache = dir / "cache" / "lanedash";
    ASSERT_TRUE(fs::is_directory(cache));
    EXPECT_FALSE(fs::is_empty(cache));
}

TEST_F(WindowRun, AFixedFrameTimePlaysTheSameRunInAWindowAsHeadless) {
    const std::vector<std::string> run = {"--play", "--seed", "13", "--set-int", "Tutorial=1", "--dt", "0.0625"};
    const auto stored = [&](const std::string& data) {
        EXPECT_EQ(Run({"--headless", "--data-dir", data, "--seconds", "0.5", "--report", (dir / "stored.json").string()}), 0)
            << errors;
        std::ifstream in(dir / "stored.json");
        const auto prefs = nlohmann::json::parse(in)["prefs"];
        return std::pair{prefs["highScore"].get<int>(), prefs["coins"].get<int>()};
    };
    // Returns the picture taken 4 s in.
    const auto windowed = [&](const std::string& name) {
        auto args = run;
        args.insert(args.end(), {"--data-dir", (dir / name).string(), "--size", "270x480", "--screenshot", "4",
                                 (dir / (name + ".png")).string(), "--screenshot", "12", (dir / "end.png").string()});
        EXPECT_EQ(RunOnVirtualDisplay(args), 0) << errors;
        Picture picture;
        std::string error;
        EXPECT_TRUE(picture.Load(dir / (name + ".png"), error)) << error;
        return picture.rgba;
    };
    auto headless = run;
    headless.insert(headless.end(), {"--headless", "--data-dir", (dir / "headless").string(), "--seconds", "12"});
    ASSERT_EQ(Run(headless), 0) << errors;
    const auto first = windowed("first");
    const auto second = windowed("second");

    const auto [score, coins] = stored((dir / "headless").string());
    EXPECT_GT(score, 0) << "the run never ended";
    EXPECT_EQ(stored((dir / "first").string()), std::pair(score, coins));
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "the two windowed runs drew different pictures 4 s in";
}

TEST_F(WindowRun, TheRenderBenchEndsWithItsFigures) {
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--bench-render", "20", "--size", "270x480"}), 0)
        << errors;
    const std::string last = output.substr(output.rfind("frame_ms"));
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(last, figures,
                                 std::regex(R"(frame_ms median=([0-9.]+) p99=([0-9.]+) draw_calls=(\d+) )"
                                            R"(draw_calls_mean=([0-9.]+) draw_calls_max=(\d+) )"
                                            R"(triangles_mean=([0-9.]+) triangles_max=(\d+)\n)")))
        << output;
    EXPECT_LE(std::stod(figures[1]), std::stod(figures[2]));
    EXPECT_GT(std::stoi(figures[3]), 0);
    // Over all frames: the last frame's draws lie between none and the most of any frame.
    EXPECT_LE(std::stoi(figures[3]), std::stoi(figures[5]));
    EXPECT_LE(std::stod(figures[4]), std::stod(figures[5]));
    EXPECT_GT(std::stod(figures[6]), 0.0);
    EXPECT_LE(std::stod(figures[6]), std::stod(figures[7]));
}

TEST_F(WindowRun, TheStartupBenchTellsTheFirstFrameAndTheReload) {
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--bench-startup", "--size", "270x480"}), 0)
        << errors;
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(output, figures, std::regex(R"(first_frame_ms=(\d+) reload_ms=([0-9.]+)\n)")))
        << output;
    // Both are spans of time that passed; a zero means nothing was measured.
    EXPECT_GT(std::stod(figures[1]), 0.0);
    EXPECT_GT(std::stod(figures[2]), 0.0);
}

// Xvfb's swap waits for nothing, so only the game's own pacing keeps it to the refresh.
TEST_F(WindowRun, ThePaceBenchTellsARunPresentedNoFasterThanTheRefresh) {
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--play", "--bench-pace", "2", "--size", "270x480"}), 0)
        << errors;
    std::smatch figures;
    ASSERT_TRUE(std::regex_search(output, figures, std::regex(R"(pace screen=run fps=([0-9.]+) cpu_s_per_s=([0-9.]+)\n)")))
        << output;
    EXPECT_GT(std::stod(figures[1]), 0.0);
    // 60 frames a second at most, with the first frame's own start as the only extra.
    EXPECT_LE(std::stod(figures[1]), 61.0);
    EXPECT_GT(std::stod(figures[2]), 0.0);
}

// On a bare X server (no window manager) F11 fills the 1280x1024 screen with the 9:16
// picture, and the second F11 brings back the 540x960 window. The sky's blue across the
// top row each time: black or white there is surface nothing was drawn on, as with a
// picture laid out for another size.
TEST_F(WindowRun, F11FillsTheScreenAndTheSecondBringsTheWindowBackLaidOutForEach) {
    const auto input = Write("f11.txt", "1.0 key F11\n2.5 key F11\n");
    ASSERT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--play", "--input", input.string(), "--screenshot",
                                   "2", (dir / "full.png").string(), "--screenshot", "3.6", (dir / "back.png").string()}),
              0)
        << errors;
    for (const auto& [file, width, height] : {std::tuple{"full.png", 576, 1024}, {"back.png", 540, 960}}) {
        Picture picture;
        std::string error;
        ASSERT_TRUE(engine::ReadPng(dir / file, picture.rgba, picture.width, picture.height, error)) << error;
        EXPECT_EQ(picture.width, width) << file;
        EXPECT_EQ(picture.height, height) << file;
        for (const int x : {2, picture.width / 2, picture.width - 3}) {
            const glm::ivec3 top = picture.At(x, 2);
            EXPECT_GT(top.b, top.r + 15) << file << " at x " << x;
        }
    }
}

TEST_F(WindowRun, WithoutADisplayItSaysHowToRunHeadless) {
    EXPECT_NE(RunWithoutDisplay({"--data-dir", (dir / "data").string()}), 0);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("--headless"), std::string::npos) << errors;
}

}  // namespace
