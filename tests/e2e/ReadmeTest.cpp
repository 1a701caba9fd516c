/*
 * Holds the README against the program itself, so that neither can gain or lose a flag or a report
 * key alone. One side comes from running the game, as its help text or a report, and the other
 * from parsing the README's tables and lists. Both are reduced to sets of strings and compared in
 * both directions. The parsers depend on the exact layout of the headings, table rows and help
 * rows.
 */
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/LanedashProcess.h"

namespace {

using Readme = e2e::LanedashProcess;

// A README that cannot be opened gives an empty text, which then shows up as missing flags or
// keys.
std::string ReadmeText() {
    std::ifstream in(LANEDASH_README);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every spelling of a flag with its argument words, such as "--seed N" or "-h", from the
// first cell of the README's "| flag | meaning |" tables.
std::set<std::string> ReadmeFlags(const std::string& readme) {
    std::set<std::string> flags;
    std::istringstream lines(readme);
    bool inTable = false;
    const std::regex quoted("`(-[^`]*)`");
    for (std::string line; std::getline(lines, line);) {
        if (line == "| flag | meaning |") {
            inTable = true;
            continue;
        }
        // A line that does not begin with a bar ends the table, so tables under other headings are
        // not read.
        if (line.rfind("|", 0) != 0) inTable = false;
        if (!inTable || line.rfind("|---", 0) == 0) continue;
        // Only the first cell is searched, so a flag mentioned in another flag's meaning is not
        // counted. In "| `--seed N` | text |" the second bar is at 13, which gives the 12
        // characters between the bars.
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (auto it = std::sregex_iterator(cell.begin(), cell.end(), quoted); it != std::sregex_iterator(); ++it) {
            flags.insert((*it)[1]);
        }
    }
    return flags;
}

// The same from --help: a row starts with two spaces and a dash; its flag ends at two spaces.
std::set<std::string> HelpFlags(const std::string& help) {
    std::set<std::string> flags;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        // For "  -h, --help  Show this" the double space is found at 12, which leaves the 10
        // characters "-h, --help". A row without a meaning is taken to its end, as substr stops
        // there.
        std::string spellings = line.substr(2, line.find("  ", 2) - 2);
        // Cuts off one spelling at a time: "-h, --help" puts in "-h" and leaves "--help" for the
        // insert after the loop.
        for (std::size_t comma; (comma = spellings.find(", ")) != std::string::npos; spellings.erase(0, comma + 2)) {
            flags.insert(spellings.substr(0, comma));
        }
        flags.insert(spellings);
    }
    return flags;
}

// The names in the "- `key`" list under "### Report keys".
std::set<std::string> ReadmeReportKeys(const std::string& readme) {
    std::set<std::string> keys;
    const std::size_t start = readme.find("### Report keys");
    if (start == std::string::npos) return keys;
    std::istringstream lines(readme.substr(start));
    const std::regex item("^- `([a-z_0-9]+)`");
    std::string line;
    std::getline(lines, line);
    // Text between the heading and the first item is passed over, but after that the first line
    // that is not an item ends the list. An entry wrapped onto a second line would hide the keys
    // below it.
    for (bool listed = false; std::getline(lines, line);) {
        std::smatch found;
        if (std::regex_search(line, found, item)) {
            keys.insert(found[1]);
            listed = true;
        } else if (listed) {
            break;
        }
    }
    return keys;
}

// Names in a that b lacks, each in quotes; empty when b has them all. It looks one way only, so
// the tests call it twice with the sides swapped.
std::string Difference(const std::set<std::string>& a, const std::set<std::string>& b) {
    std::string out;
    for (const std::string& name : a) {
        if (!b.count(name)) out += " '" + name + "'";
    }
    return out;
}

TEST_F(Readme, FlagTablesNameEveryFlagOfTheHelpWithItsArgument) {
    ASSERT_EQ(Run({"--help"}), 0) << errors;
    const std::set<std::string> help = HelpFlags(output);
    const std::set<std::string> readme = ReadmeFlags(ReadmeText());
    // Two known spellings, one with an argument and one short, show that the help was really
    // parsed before the sets are compared.
    ASSERT_TRUE(help.count("--seed N") && help.count("-h")) << output;
    ASSERT_FALSE(readme.empty()) << "no flag table in " << LANEDASH_README;
    EXPECT_EQ(Difference(help, readme), "") << "in --help, not in the README";
    EXPECT_EQ(Difference(readme, help), "") << "in the README, not in --help";
}

TEST_F(Readme, ReportKeysListEveryKeyOfAReport) {
    const e2e::fs::path report = dir / "report.json";
    ASSERT_EQ(Run({"--headless", "--seconds", "0.1", "--data-dir", (dir / "data").string(), "--report", report.string()}), 0)
        << errors;
    std::set<std::string> written;
    const nlohmann::json parsed = nlohmann::json::parse(std::ifstream(report));
    // Only the top-level keys are taken; what lies inside them is not compared with the README.
    for (const auto& [key, value] : parsed.items()) written.insert(key);
    const std::set<std::string> readme = ReadmeReportKeys(ReadmeText());
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(Difference(written, readme), "") << "written, not in the README";
    EXPECT_EQ(Difference(readme, written), "") << "in the README, never written";
}

}  // namespace
