#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/e2e/LanedashProcess.h"

namespace {

using CommandLine = e2e::LanedashProcess;

TEST_F(CommandLine, VersionPrintsTheProjectVersionAndExits) {
    ASSERT_EQ(Run({"--version"}), 0) << errors;
    EXPECT_EQ(output, "lanedash " LANEDASH_VERSION "\n");
    EXPECT_EQ(errors, "");
}

// Each flag the help names is taken by the parser: a short headless run when it needs no
// value, a complaint about the missing value otherwise, never "unknown option".
TEST_F(CommandLine, EveryFlagTheHelpListsIsKnown) {
    ASSERT_EQ(Run({"--help"}), 0) << errors;
    const std::string help = output;
    std::set<std::string> flags;
    const std::regex flag(R"((^|[\s,\[])(--[a-z][a-z-]*|-h)\b)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), flag); it != std::sregex_iterator(); ++it) {
        flags.insert((*it)[2]);
    }
    ASSERT_GT(flags.size(), 15u) << help;
    EXPECT_TRUE(flags.count("--version")) << help;
    flags.insert("--no-such-flag");  // the one the parser refuses
    for (const std::string& name : flags) {
        Run({"--headless", "--seconds", "0.05", "--data-dir", (dir / "data").string(), name});
        EXPECT_EQ(errors.find("unknown option") == std::string::npos, name != "--no-such-flag") << name << ": " << errors;
    }
}

TEST_F(CommandLine, AWindowTooLargeToMakeSaysSoRatherThanThatThereIsNoDisplay) {
    EXPECT_EQ(RunOnVirtualDisplay({"--data-dir", (dir / "data").string(), "--size", "20000x20000"}), 2);
    EXPECT_NE(errors.find("--size needs WIDTHxHEIGHT in screen points, each from 1 to 8192"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("no display"), std::string::npos) << errors;
}

// Only a headless run writes a report; a windowed one says so instead of ignoring the flag.
TEST_F(CommandLine, AReportAskedOfAWindowedRunIsRefused) {
    const e2e::fs::path report = dir / "report.json";
    EXPECT_EQ(Run({"--data-dir", (dir / "data").string(), "--report", report.string()}), 2);
    EXPECT_NE(errors.find("--report is written by headless runs only; add --headless"), std::string::npos) << errors;
    EXPECT_FALSE(e2e::fs::exists(report));
}

}  // namespace
