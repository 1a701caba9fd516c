#include "engine/physics/StillBands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <vector>

namespace {

using engine::Bounds;
using engine::StillBands;

std::vector<StillBands::Id> Found(const StillBands& stills, const Bounds& area) {
    std::vector<StillBands::Id> found;
    stills.ForEachIntersecting(area, [&found](StillBands::Id id) { found.push_back(id); });
    std::sort(found.begin(), found.end());
    return found;
}

Bounds Box(float x0, float z0, float x1, float z1) { return Bounds::FromMinMax({x0, 0, z0}, {x1, 1, z1}); }

// Boxes across lanes and bands, short and very long, reached where the long walk down would
// stop too early or meet a box twice.
TEST(StillBands, FindsEachIntersectingBoxOnce) {
    StillBands stills;
    stills.Insert(0, Box(-0.5f, 0, 0.5f, 1));         // a coin in the middle lane
    stills.Insert(1, Box(5.5f, 0, 6.5f, 1));          // one lane over
    stills.Insert(2, Box(-20, 10, 20, 11));           // a bar across every band
    stills.Insert(3, Box(-0.5f, -500, 0.5f, 500));    // far longer than a train
    stills.Insert(4, Box(2.5f, 20, 3.5f, 45));        // a train on a band's edge
    for (StillBands::Id id = 5; id < 30; ++id) stills.Insert(id, Box(2.5f, 20.0f + id, 3.5f, 20.5f + id));
    stills.Insert(30, Box(100, 0, 200, 1));           // beyond the last band's start
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Bounds area;
        std::vector<StillBands::Id> expected;
    };
    const Case cases[] = {
        {"the middle coin and the long one", Box(-0.2f, 0.2f, 0.2f, 0.4f), {0, 3}},
        {"only a shared face", Box(0.5f, 0.2f, 1, 1), {}},
        {"the bar from every band", Box(-30, 10.2f, 30, 10.4f), {2, 3}},
        {"the bar from one side", Box(7, 10.2f, 8, 10.4f), {2}},
        {"the train below many short boxes", Box(3, 44, 3.2f, 44.2f), {4, 24}},
        {"the train from the band beside", Box(2.6f, 30.2f, 2.8f, 30.3f), {4, 10}},
        {"past the train", Box(2.6f, 45.6f, 2.8f, 45.9f), {}},
        {"far out along x", Box(150, 0.5f, 160, 0.6f), {30}},
        {"upside down", Box(1, 1, -1, -1), {}},
        {"not a number", Box(nan, 0, nan, 1), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(stills, c.area), c.expected) << c.name;

    stills.Remove(4, Box(2.5f, 20, 3.5f, 45));
    stills.Remove(3, Box(-0.5f, -500, 0.5f, 500));
    EXPECT_EQ(Found(stills, Box(3, 44, 3.2f, 44.2f)), (std::vector<StillBands::Id>{24}));
    EXPECT_EQ(Found(stills, Box(-0.2f, 0.2f, 0.2f, 0.4f)), (std::vector<StillBands::Id>{0}));
    EXPECT_EQ(stills.size(), 29u);
}

// Boxes are put in, taken out and put back elsewhere while areas are asked about: every answer
// is what testing each box gives, each box once. Ends fall on a coarse grid so many are equal.
TEST(StillBands, AnswersWhatTestingEveryBoxAnswers) {
    std::mt19937 random(11);
    const auto grid = [&random](float low, float high) {
        return std::round(std::uniform_real_distribution<float>(low, high)(random) * 2.0f) / 2.0f;
    };
    const auto someBox = [&] {
        const float x = grid(-30, 30);
        const float z = grid(0, 200);
        const float width = random() % 8 == 0 ? grid(5, 30) : grid(0.5f, 2);
        const float length = random() % 10 == 0 ? grid(20, 100) : grid(0, 3);
        return Box(x, z, x + width, z + length);
    };
    StillBands stills;
    std::map<StillBands::Id, Bounds> boxes;
    StillBands::Id nextId = 0;
    for (int op = 0; op < 6000; ++op) {
        const unsigned pick = random() % 100;
        if (pick < 30 && boxes.size() < 300) {
            boxes[nextId] = someBox();
            stills.Insert(nextId, boxes[nextId]);
            ++nextId;
        } else if (pick < 50 && !boxes.empty()) {
            auto it = std::next(boxes.begin(), static_cast<long>(random() % boxes.size()));
            stills.Remove(it->first, it->second);
            if (random() % 2 == 0) {
                boxes.erase(it);
            } else {
                it->second = someBox();
                stills.Insert(it->first, it->second);
            }
        } else {
            const Bounds area = someBox();
            std::vector<StillBands::Id> expected;
            for (const auto& [id, box] : boxes) {
                if (box.Intersects(area)) expected.push_back(id);
            }
            ASSERT_EQ(Found(stills, area), expected) << "op " << op;
        }
        ASSERT_EQ(stills.size(), boxes.size());
    }
}

}  // namespace
