/*
 * Checks that a recorded run survives EncodeRunRecord and DecodeRunRecord without loss, and that
 * bytes which can't be used are refused with a reason. Most tests start from SmallRun, change one
 * thing, encode it and decode it with the version the reader expects. A result holds either a
 * record, or a problem and a message.
 */
#include "engine/input/RunRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// A short run: a fixed frame time, then measured ones, a tap, a key and two swipes.
RunRecord SmallRun() {
    RunRecord record;
    record.version = "1.2.3";
    record.setup = {{"seed", "7"}, {"character", "2"}};
    record.preferences = {{"Coins", 120}, {"Magnet", 0.334f}, {"Sound", std::string("True")}};
    record.frames = {1.0 / 60.0, 1.0 / 60.0, 0.016702, 0.016631, 0.0171, 0.25};
    // Each input carries a frame index. The six frames are 0 to 5, so the last input, at 6, comes
    // after all of them and is still valid; a command at 6 is not.
    record.inputs = {{0, {Kind::ScreenSize, 0, {540.0f, 960.0f}}},
                     {2, {Kind::FingerDown, 0, {270.5f, 100.25f}}},
                     {3, {Kind::FingerUp, 0, {270.5f, 100.25f}}},
                     {3, {Kind::KeyDown, 4, {}}},
                     {6, {Kind::KeyUp, 4, {}}}};
    record.commands = {{1, 2}, {4, -1}};
    return record;
}

TEST(RunRecordTest, ReadsBackWhatItWrote) {
    struct Case {
        const char* name;
        RunRecord record;
    };
    RunRecord empty;
    // Even a run with nothing in it needs its version, since decoding compares that with the one
    // asked for.
    empty.version = "1.2.3";
    RunRecord raw = SmallRun();
    raw.frames = {0.1 + 0.2, 1e-9, 0.0, 0.0, 1.0 / 3.0, 0.5};  // mostly no whole microseconds
    const Case cases[] = {{"small run", SmallRun()}, {"nothing played", empty}, {"odd frame times", raw}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedRunRecord decoded = DecodeRunRecord(EncodeRunRecord(c.record), "1.2.3");
        EXPECT_EQ(decoded.problem, RunRecordProblem::None) << decoded.message;
        ASSERT_TRUE(decoded.record);
        EXPECT_EQ(*decoded.record, c.record);
    }
}

TEST(RunRecordTest, FrameTimesComeBackBitForBit) {
    RunRecord record = SmallRun();
    record.frames = {1.0 / 60.0, WholeMicroseconds(0.0166789), 1.0 / 30.0, WholeMicroseconds(0.02), 0.02, 0.019999};
    const DecodedRunRecord decoded = DecodeRunRecord(EncodeRunRecord(record), "1.2.3");
    ASSERT_TRUE(decoded.record);
    for (std::size_t i = 0; i < record.frames.size(); ++i) {
        // Compares the bits because a difference in the last place, which a looser floating-point
        // check would let pass, counts as a failure here.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(decoded.record->frames[i]), std::bit_cast<std::uint64_t>(record.frames[i]))
            << "frame " << i;
    }
}

TEST(RunRecordTest, EveryChangedByteIsRefused) {
    const std::vector<std::uint8_t> bytes = EncodeRunRecord(SmallRun());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Flips the lowest and then the highest bit of one byte, each time in a new copy. Which
        // problem is reported may depend on the byte, so only its presence is checked.
        for (const std::uint8_t flip : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[i] ^= flip;
            const DecodedRunRecord decoded = DecodeRunRecord(changed, "1.2.3");
            EXPECT_FALSE(decoded.record) << "byte " << i;
            EXPECT_NE(decoded.problem, RunRecordProblem::None) << "byte " << i;
            EXPECT_FALSE(decoded.message.empty());
        }
    }
}

TEST(RunRecordTest, RefusesWithTheReason) {
    const std::vector<std::uint8_t> good = EncodeRunRecord(SmallRun());
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 3);
    RunRecord pastTheEnd = SmallRun();
    // The index equals the number of frames, 6, one past the last frame. Encoding still writes it,
    // as it does the infinite frame time and the stored value that is not a number; refusing them
    // is left to decoding.
    pastTheEnd.commands.push_back({static_cast<std::uint32_t>(pastTheEnd.frames.size()), 1});
    RunRecord endless = SmallRun();
    endless.frames.push_back(INFINITY);
    RunRecord notANumber = SmallRun();
    notANumber.preferences["Magnet"] = std::nanf("");
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::string version;
        RunRecordProblem problem;
    };
    // The first case has undamaged bytes and differs only in the version asked for, so it must not
    // be reported as damage.
    const Case cases[] = {
        {"another version", good, "1.2.4", RunRecordProblem::OtherVersion},
        {"cut short", cut, "1.2.3", RunRecordProblem::Damaged},
        {"empty file", {}, "1.2.3", RunRecordProblem::NotARecord},
        {"other file", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "1.2.3", RunRecordProblem::NotARecord},
        {"command after the last frame", EncodeRunRecord(pastTheEnd), "1.2.3", RunRecordProblem::Damaged},
        {"endless frame", EncodeRunRecord(endless), "1.2.3", RunRecordProblem::Damaged},
        {"stored value no number", EncodeRunRecord(notANumber), "1.2.3", RunRecordProblem::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedRunRecord decoded = DecodeRunRecord(c.bytes, c.version);
        EXPECT_EQ(decoded.problem, c.problem);
        EXPECT_FALSE(decoded.record);
        EXPECT_FALSE(decoded.message.empty());
    }
}

TEST(RunRecordTest, AMinuteOfMeasuredPlayFitsTwentyKilobytes) {
    RunRecord record;
    record.version = "1.2.3";
    // One minute is 3600 frames. As plain doubles their times alone would take 28,800 bytes, well
    // over the limit of 20,480, so the format has to store them more tightly.
    for (int i = 0; i < 60 * 60; ++i) {
        // Jitter of a few hundred microseconds around 60 frames a second, as a window measures.
        record.frames.push_back(WholeMicroseconds(1.0 / 60.0 + 0.0004 * std::sin(i * 1.7)));
        if (i % 20 == 0) {
            const auto frame = static_cast<std::uint32_t>(i);
            // Every 20th frame starts a swipe of one press, five moves and a release over three
            // frames: 180 swipes, 1260 inputs and 180 commands. The last swipe ends at frame 3582,
            // inside the run.
            record.inputs.push_back({frame, {Kind::FingerDown, 0, {100.0f + i, 200.0f}}});
            for (int step = 1; step <= 5; ++step) record.inputs.push_back({frame + 1, {Kind::FingerMove, 0, {100.0f + i, 200.0f + 30.0f * step}}});
            record.inputs.push_back({frame + 2, {Kind::FingerUp, 0, {100.0f + i, 350.0f}}});
            record.commands.push_back({frame, 1});
        }
    }
    EXPECT_LE(EncodeRunRecord(record).size(), 20u * 1024u);
}

}  // namespace
}  // namespace engine
