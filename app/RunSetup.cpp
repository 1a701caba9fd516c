/*
 * Turns the options that shape a run into a record's text setup and back, and moves whole records
 * to and from files. ReplayOptions requires every setting that StartRecord writes, and checks the
 * ads and window size before laying them over the given options. The byte format is left to
 * EncodeRunRecord and DecodeRunRecord. Failures come back as nothing or false, with a message in
 * error.
 */
#include "app/RunSetup.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/HouseAdMediation.h"

namespace app {
namespace {

// Past this a file is no record of ours: about 15 hours of play.
constexpr std::uintmax_t kLargestFile = 16u << 20;

// Text left over after the number makes this false, yet out may already be changed: "12x" leaves
// 12 in it. Use out only when this returns true.
template <typename T>
bool ReadNumber(const std::map<std::string, std::string>& setup, const std::string& key, T& out) {
    const auto found = setup.find(key);
    if (found == setup.end()) return false;
    const std::string& text = found->second;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

engine::RunRecord StartRecord(const Options& options, const engine::LocalTime& clockStart,
                              const engine::PreferencesStore& store) {
    engine::RunRecord record;
    record.version = LANEDASH_VERSION;
    // ReplayOptions looks these keys up by name, so a renamed key must change in both places.
    // Flags are written as 1 or 0 because ReadNumber takes digits, not words.
    record.setup = {{"seed", std::to_string(options.seed)},
                    {"play", options.play ? "1" : "0"},
                    {"god", options.god ? "1" : "0"},
                    {"autopilot", options.autopilot ? "1" : "0"},
                    {"clock", clockStart.ToString()},
                    {"ads", options.ads},
                    {"width", std::to_string(options.width)},
                    {"height", std::to_string(options.height)}};
    // The stored values as they stand at this call; ReplayProgress rebuilds a replay's store from
    // them.
    record.preferences = store.entries();
    return record;
}

std::optional<Options> ReplayOptions(const engine::RunRecord& record, Options given, std::string& error) {
    const auto& setup = record.setup;
    int play = 0, god = 0, autopilot = 0;
    // at() would throw on a missing key, hence the test first. A missing clock and one that does
    // not parse are both refused below.
    const auto clock = setup.contains("clock") ? engine::ParseLocalTime(setup.at("clock")) : std::nullopt;
    // Numbers are read straight into given, which is the function's own copy, so a refusal part
    // way leaves the caller's options unchanged.
    if (!ReadNumber(setup, "seed", given.seed) || !ReadNumber(setup, "play", play) || !ReadNumber(setup, "god", god) ||
        !ReadNumber(setup, "autopilot", autopilot) || !ReadNumber(setup, "width", given.width) ||
        !ReadNumber(setup, "height", given.height) || !clock || !setup.contains("ads")) {
        error = "the run record lacks part of its setup";
        return std::nullopt;
    }
    std::string adsError;
    engine::HouseAdSettings check;
    // The ads text is applied to a throwaway object just to see whether it is valid. Each side of
    // the window may be 1 to 8192: 1080 by 1920 passes, 0 or 8193 does not.
    if (!check.Apply(setup.at("ads"), adsError) || given.width <= 0 || given.height <= 0 || given.width > 8192 ||
        given.height > 8192) {
        error = "the run record's setup is out of range";
        return std::nullopt;
    }
    given.play = play != 0;
    given.god = god != 0;
    given.replaying = true;
    // AddPlayers uses this to choose the object that gives the swipes, which keeps their place in
    // the frame's order of updates.
    given.replayedAutopilot = autopilot != 0;
    given.autopilot = false;  // its swipes are on the record
    given.clock = clock;
    given.ads = setup.at("ads");
    given.presets.clear();  // the stored values are on the record
    given.inputFile.clear();
    return given;
}

std::optional<engine::RunRecord> ReadRunFile(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded into memory. A file of exactly
    // 16777216 bytes still passes.
    if (ec || size > kLargestFile) {
        error = "cannot read the run record " + path + (ec ? ": " + ec.message() : ": larger than any run record");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
        error = "cannot read the run record " + path;
        return std::nullopt;
    }
    engine::DecodedRunRecord decoded = engine::DecodeRunRecord(bytes, LANEDASH_VERSION);
    if (!decoded.record) {
        error = path + ": " + decoded.message;
        return std::nullopt;
    }
    return std::move(decoded.record);
}

bool WriteRunFile(const std::string& path, const engine::RunRecord& record, std::string& error) {
    const std::vector<std::uint8_t> bytes = engine::EncodeRunRecord(record);
    // Opening empties an existing file at once, so a write that fails afterwards does not bring
    // the old record back.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that errors from the final flush are counted.
    out.close();
    if (!out) {
        error = "cannot write the run record " + path;
        return false;
    }
    return true;
}

}  // namespace app
