/*
 * Feeds damaged versions of the embedded data tables to the reader and checks that the errors name
 * the file and the value at fault. ErrorWith swaps the text of one file and turns a thrown
 * DataError into a string for the tests to compare. The broad test walks a parsed table with
 * Places, breaks one value at a time with Damaged, and looks for PlaceOf's spelling of the spot in
 * the message. Smaller tests cover files that are no table, values out of range and an unknown
 * file name.
 */
#include "content/data/DataTables.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/data/DataFiles.h"

namespace {

using nlohmann::json;

std::vector<std::string> DataFileNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < content::detail::kDataFileCount; ++i) names.emplace_back(content::detail::kDataFiles[i].name);
    return names;
}

// The shipped tables with the text of one file replaced.
std::string ErrorWith(const std::string& file, const std::string& text) {
    try {
        // The lambda answers for the replaced file with a view into `text`, which outlives the
        // read; other names fall through to the embedded data. An exception that is not a
        // DataError passes through and fails the test, and an empty return means the tables read
        // without an error.
        content::ReadDataTables([&](std::string_view name) { return name == file ? std::string_view(text) : content::EmbeddedDataFile(name); });
    } catch (const content::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(DataTablesTest, TheShippedTablesRead) {
    EXPECT_EQ(ErrorWith("", ""), "");
    // Other tests loop over these names, so a list that came back short would let them pass while
    // checking less.
    EXPECT_EQ(DataFileNames().size(), 9u);
}

// A file that is not a table at all: the error names the file, in one short line.
TEST(DataTablesTest, AFileThatIsNoTableNamesTheFile) {
    // A fixed seed gives the same garbage on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    const struct {
        const char* damage;
        std::string text;
        const char* says;
    } damages[] = {
        {"an empty file", "", "is not JSON"},
        {"1 MB of garbage", garbage, "is not JSON"},
        {"an unclosed text of 1 MB", "{\"a\": \"" + std::string(1 << 20, 'x'), "is not JSON"},
        {"a list", "[1, 2]", "the table must be an object"},
        {"null", "null", "the table must be an object"},
        {"an empty object", "{}", " is missing"},
    };
    for (const std::string& file : DataFileNames()) {
        for (const auto& d : damages) {
            SCOPED_TRACE(file + ", " + d.damage);
            const std::string error = ErrorWith(file, d.text);
            // With position 0, rfind can match at the very start alone, so this is a starts-with
            // test. The message is cut to 300 characters on failure in case an error quotes the 1
            // MB input.
            EXPECT_EQ(error.rfind("content/data/" + file + ": ", 0), 0u) << error.substr(0, 300);
            EXPECT_NE(error.find(d.says), std::string::npos) << error.substr(0, 300);
            // The limit holds for the 1 MB inputs too, so an error cannot carry the whole text it
            // refuses.
            EXPECT_LT(error.size(), 400u);
        }
    }
}

// The place of a value in a table as errors name it: "/rows/0/z" is "rows[0].z".
std::string PlaceOf(const std::string& pointer) {
    // Starting at 1 skips the leading slash. For "/rows/0/z" the tokens are "rows", then "0",
    // which is all digits and gets brackets, then "z", which gets a dot because `place` is no
    // longer empty. After the last token `end` is the pointer's size, so `start` passes it and the
    // loop ends. An object key made of digits would be bracketed as well.
    std::string place;
    std::size_t start = 1;
    while (start <= pointer.size()) {
        const std::size_t end = std::min(pointer.find('/', start), pointer.size());
        const std::string token = pointer.substr(start, end - start);
        const bool index = !token.empty() && token.find_first_not_of("0123456789") == std::string::npos;
        place += index ? "[" + token + "]" : (place.empty() ? "" : ".") + token;
        start = end + 1;
    }
    return place;
}

enum class Damage { Removed, WrongType, Huge, NegativeHuge, EmptyList };

const char* Name(Damage damage) {
    switch (damage) {
        case Damage::Removed: return "removed";
        case Damage::WrongType: return "of the wrong type";
        case Damage::Huge: return "1e308";
        case Damage::NegativeHuge: return "-1e308";
        case Damage::EmptyList: return "an empty list";
    }
    return "";
}

// Applies the damage to the value at `at`; false when it does not apply to such a value.
bool Damaged(json& table, const json::json_pointer& at, Damage damage) {
    // `at` must name an existing value below the root, because the root has no parent to erase it
    // from. Places hands out such pointers.
    json& value = table[at];
    switch (damage) {
        case Damage::Removed:
            // Removal applies to object members; erasing a list item would shift the later ones
            // into its place.
            if (!table[at.parent_pointer()].is_object()) return false;
            // The erased member is what `value` refers to, so `value` must not be used after this.
            table[at.parent_pointer()].erase(at.back());
            return true;
        case Damage::WrongType:
            // A number becomes the string "7" and a string the number 7, so a reader that quietly
            // converts between the two is caught. Objects, lists and null become false.
            value = value.is_string() ? json(7) : value.is_number() ? json("7") : value.is_boolean() ? json("yes") : json(false);
            return true;
        case Damage::Huge:
        case Damage::NegativeHuge:
            if (!value.is_number()) return false;
            // 1e308 is still a finite double, so dump writes it as a number; an infinity would be
            // written as null. It lies far above the largest float, about 3.4e38.
            value = damage == Damage::Huge ? 1e308 : -1e308;
            return true;
        case Damage::EmptyList:
            if (!value.is_array()) return false;
            value = json::array();
            return true;
    }
    return false;
}

// Lists the pointers depth first, a container before its contents and the root left out: {"a":
// [5]} gives "/a" and then "/a/0".
void Places(const json& value, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    if (!at.empty()) out.push_back(at);
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) Places(item, at / key, out);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) Places(value[i], at / i, out);
    }
}

// Every value of every shipped table, damaged in every way that applies: the error names
// the file and the value's place. Where a damage leaves a good table, it is listed here.
TEST(DataTablesTest, EveryDamagedValueIsNamedWithItsFile) {
    // Where a damage leaves a table the game runs well with: "file /place" and the damage.
    const std::set<std::pair<std::string, Damage>> harmless{
        {"blocks.json /about", Damage::WrongType},  // a note for the designers
        {"blocks.json /about", Damage::Removed},
        {"missions.json /missions/8/comingLater", Damage::Removed},  // false when left out
    };
    // Asks the exact list first, then the rules by file. A damage found harmless is still read and
    // has to give no error, so a wrong entry here fails the test instead of hiding a case.
    const auto harmlessHere = [&](const std::string& file, const std::string& where, Damage damage) {
        if (harmless.count({file + " " + where, damage})) return true;
        const auto endsWith = [&](const char* tail) {
            const std::string t = tail;
            // The strict size check comes first, which also keeps the subtraction from wrapping
            // below zero.
            return where.size() > t.size() && where.compare(where.size() - t.size(), t.size(), t) == 0;
        };
        // A block left without its window or its coin rule is due always, with the usual coins.
        if (file == "blocks.json") return damage == Damage::Removed && (endsWith("/from") || endsWith("/until") || endsWith("/coins"));
        // A fixed-spot patch may go without coins, mud or water; mud and water may be left out.
        if (file != "track.json") return false;
        if (endsWith("/coins")) return damage == Damage::EmptyList;
        return (endsWith("/mud") || endsWith("/water")) && (damage == Damage::EmptyList || damage == Damage::Removed);
    };
    int checked = 0;
    for (const std::string& file : DataFileNames()) {
        const json shipped = json::parse(content::EmbeddedDataFile(file));
        std::vector<json::json_pointer> places;
        Places(shipped, json::json_pointer(), places);
        for (const json::json_pointer& at : places) {
            for (Damage damage : {Damage::Removed, Damage::WrongType, Damage::Huge, Damage::NegativeHuge, Damage::EmptyList}) {
                // A fresh copy for each damage, so that one never adds to another and the error
                // can be put down to a single value.
                json table = shipped;
                if (!Damaged(table, at, damage)) continue;
                const std::string where = at.to_string();
                const std::string error = ErrorWith(file, table.dump());
                if (harmlessHere(file, where, damage)) {
                    EXPECT_EQ(error, "") << file << " " << where << " " << Name(damage);
                    continue;
                }
                // Counts the damages that have to give an error. Harmless ones and those that do
                // not apply are left out, so the check after the loops shows that they did real
                // work.
                ++checked;
                // A layout removed is missed where a theme names it.
                const std::string place = file == "track.json" && at.parent_pointer().to_string() == "/fixedSpotLayouts" &&
                                                  damage == Damage::Removed
                                              ? "fixedSpotPatches"
                                              : PlaceOf(where);
                EXPECT_EQ(error.rfind("content/data/" + file + ": ", 0), 0u) << where << " " << Name(damage) << ": " << error;
                // The place may also be found inside a longer one: an error at blocks[6].center[1]
                // satisfies a search for blocks[6].center.
                EXPECT_NE(error.find(place), std::string::npos) << file << " " << where << " " << Name(damage) << ": " << error;
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

// Values of the right type that the game cannot run with.
TEST(DataTablesTest, ValuesTheGameCannotRunWithAreNamed) {
    // `says` is a fragment of the expected message, so the text may go on after it. Several values
    // sit just outside a limit, such as 0.9 under a minimum of 1 and 211 over a maximum of 210,
    // and 99999999999 does not fit in 32 bits.
    const struct {
        const char* file;
        const char* at;
        json value;
        const char* says;
    } cases[] = {
        {"runner.json", "/laneSpacing", 0, "laneSpacing must be a number from 5 to 10, not 0"},
        {"runner.json", "/laneSpacing", -6, "laneSpacing must be a number from 5 to 10, not -6"},
        {"runner.json", "/topSpeed", 40, "topSpeed must be a number from 50 to 200, not 40"},
        {"runner.json", "/airRollGravity", 100, "airRollGravity must be a number from 120 to 10000, not 100"},
        {"runner.json", "/controllerHeight", 0.9, "controllerHeight must be a number from 1 to 10, not 0.9"},
        {"runner.json", "/controllerRadius", 3.5, "controllerRadius must be a number from 0.1 to 3, not 3.5"},
        {"scene.json", "/camera/position", json::array({0, 7.5}), "camera.position must list 3, not 2"},
        {"scene.json", "/fog/end", 300, "fog.end must be a number from 1 to 220, not 300"},
        {"scene.json", "/fog/start", 211, "fog.start must be a number from 0 to 210, not 211"},
        {"links.json", "/storePage", "https:///etc/passwd", "storePage must be an http(s) link to a host"},
        {"links.json", "/privacyText", "file:///etc/passwd", "privacyText must be an http(s) link to a host"},
        {"words.json", "/words/2", "jump", "words[2] must be capital letters A to Z"},
        {"words.json", "/words/2", "JUMPINGS", "words[2] must be text of 3 to 7 characters"},
        {"store.json", "/levelPrices/1", 0, "levelPrices[1] must be a whole number from 1 to 10000000, not 0"},
        {"store.json", "/levelPrices/1", 2.5, "levelPrices[1] must be a whole number"},
        {"store.json", "/levelPrices", json::array({1, 2, 3}), "levelPrices must list 6, not 3"},
        {"store.json", "/extraSecondsPerLevel/jetpack", 0, "extraSecondsPerLevel.jetpack must be a number from 0.1 to 60"},
        {"ads.json", "/fill", 1.5, "ads setting fill must be between 0 and 1"},
        {"ads.json", "/bannerPosition", "LEFT", "bannerPosition must be \"TOP\" or \"BOTTOM\", not \"LEFT\""},
        {"ads.json", "/seed", -1, "seed must be a whole number from 0"},
        {"ads.json", "/appKey", "", "appKey must be text of 1 to 200 characters, not 0"},
        {"missions.json", "/missions/0/coinsOnCompletion", 99999999999, "missions[0].coinsOnCompletion must be a whole number"},
        {"track.json", "/groundTileLength", 0.001, "groundTileLength must be a number from 1 to 200"},
        {"track.json", "/themes/saltmarrow/propsPer100", 1e6, "themes.saltmarrow.propsPer100 must be a number from 0 to 50"},
        {"track.json", "/connection/count", 1000000000, "connection.count must be a whole number from 1 to 100"},
        {"track.json", "/themes/wrenmoor/fixedSpotPatches", json::array(), "themes.wrenmoor.fixedSpotPatches must not be empty"},
        {"blocks.json", "/blocks/6/center/1", "Rocks", "block \"TrainTunnel\": blocks[6].center[1] must be \"None\", "},
        {"blocks.json", "/blocks/0/until", 0, "blocks[0].until must be a whole number from 1 to 1000, not 0"},
        {"blocks.json", "/blocks/0/coins", "all", "blocks[0].coins must be \"center\" or \"every free lane\", not \"all\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.at + " " + c.value.dump());
        json table = json::parse(content::EmbeddedDataFile(c.file));
        // Given a pointer, operator[] adds a missing object key instead of refusing it, so a
        // misspelt path would put in a new key and leave the intended value as shipped.
        table[json::json_pointer(c.at)] = c.value;
        const std::string error = ErrorWith(c.file, table.dump());
        EXPECT_EQ(error.rfind("content/data/" + std::string(c.file) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The failure is recorded inside the try, right after the call, so a lookup that returns instead
// of throwing does not pass unnoticed.
TEST(DataTablesTest, ANameTheProgramLacksIsNamed) {
    try {
        content::EmbeddedDataFile("nothing.json");
        ADD_FAILURE() << "found";
    } catch (const content::DataError& e) {
        EXPECT_STREQ(e.what(), "content/data/nothing.json: no such data file");
    }
}

}  // namespace
