/*
 * Checks that equal seeds repeat the same draws, that integer ranges include both ends, and that
 * floats fill their range without leaving it. A source is a stream whose state moves on with the
 * draws, so comparing two sources needs the same calls in the same order. Fixed seeds make even
 * the statistical checks repeatable.
 */
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/engine/core/EngineTest.h"

namespace {

using engine::RandomSource;

std::vector<float> Draws(RandomSource& source, int count) {
    std::vector<float> draws;
    for (int i = 0; i < count; ++i) {
        draws.push_back(static_cast<float>(source.Range(-1000, 1000)));
        draws.push_back(source.Range(2.5f, 7.5f));
        draws.push_back(source.Value());
    }
    return draws;
}

TEST(RandomSource, SameSeedSameDraws) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource other(43);
    const auto first = Draws(a, 100);
    EXPECT_EQ(first, Draws(b, 100));
    EXPECT_NE(first, Draws(other, 100));
    // Reseeding must rewind a, which is 300 draws into its stream by now.
    a.Seed(42);
    EXPECT_EQ(Draws(a, 100), first);
}

TEST(RandomSource, IntegerRangeIncludesBothEnds) {
    // Besides ordinary spans: a single value, ends given in reverse, and both limits of int, where
    // an exclusive bound of INT_MAX + 1 would overflow.
    const std::vector<std::pair<int, int>> ranges = {{0, 1}, {-3, 3}, {5, 5}, {3, -3}, {INT_MAX - 1, INT_MAX},
                                                     {INT_MIN, INT_MIN + 2}};
    RandomSource source(7);
    for (const auto& [a, b] : ranges) {
        SCOPED_TRACE(std::to_string(a) + ".." + std::to_string(b));
        const int low = std::min(a, b);
        const int high = std::max(a, b);
        std::set<int> seen;
        for (int i = 0; i < 500; ++i) {
            const int v = source.Range(a, b);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            seen.insert(v);
        }
        // 500 draws over at most 7 values should meet each one; {-3, 3} expects 3 - (-3) + 1 = 7.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<long long>(high) - low + 1));
    }
}

TEST(RandomSource, FloatsStayWithinTheirRangeAndSpreadOverIt) {
    struct Case {
        float low, high;
        std::function<float(RandomSource&)> draw;
    };
    const std::vector<Case> cases = {
        {0.0f, 1.0f, [](RandomSource& s) { return s.Value(); }},
        {2.5f, 7.5f, [](RandomSource& s) { return s.Range(2.5f, 7.5f); }},
        {-4.0f, -3.0f, [](RandomSource& s) { return s.Range(-4.0f, -3.0f); }},
        {-1.0f, 1.0f, [](RandomSource& s) { return s.Range(1.0f, -1.0f); }},
    };
    RandomSource source(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        int lowerHalf = 0;
        constexpr int kDraws = 10000;
        for (int i = 0; i < kDraws; ++i) {
            const float v = c.draw(source);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            lowerHalf += v < (c.low + c.high) / 2 ? 1 : 0;
        }
        // An even spread puts about 5000 of the 10000 draws below the middle; the margin of 500 is
        // ten standard deviations.
        EXPECT_NEAR(lowerHalf, kDraws / 2, kDraws / 20);
    }
}

TEST(RandomSource, FloatRangeTopIsItsUpperEndExactly) {
    // Found by search: this seed's first draw is the very top of the scale.
    constexpr std::uint64_t kTopFirst = 3138459;
    ASSERT_EQ(RandomSource(kTopFirst).Value(), 1.0f);
    const std::vector<std::pair<float, float>> ranges = {
        {-82.9911575f, 65.9206696f}, {-53.796917f, 39.9516754f}, {0.1f, 0.7f}, {2.5f, 7.5f}};
    for (const auto& [a, b] : ranges) {
        SCOPED_TRACE(std::to_string(a) + ".." + std::to_string(b));
        RandomSource source(kTopFirst);
        // For a draw of 1, a + (b - a) in float can round to a neighbour of b, so the comparison
        // has to be exact.
        EXPECT_EQ(source.Range(a, b), b);
    }
}

class Random : public coretest::EngineTest {};

TEST_F(Random, GameCodeDrawsFromTheEnginesSeededSource) {
    engine::Random::InitState(99);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) drawn.push_back(engine::Random::Range(0, 1000));
    const float value = engine::Random::value();
    const float ranged = engine::Random::Range(1.0f, 2.0f);

    // Replays the same calls in the same order. A match also shows that nothing else drew from the
    // engine's source in between.
    RandomSource same(99);
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(same.Range(0, 1000));
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(value, same.Value());
    EXPECT_EQ(ranged, same.Range(1.0f, 2.0f));
}

}  // namespace
