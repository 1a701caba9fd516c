#include "engine/core/Engine.h"
#include "game/services/ColourPalette.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/track/Hurdles.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TrackLookouts.h"

namespace {

// How a colour looks to a person with full protanopia, deuteranopia or tritanopia, by the
// linear-light matrices of Machado, Oliveira and Fernandes (2009), or with normal sight.
struct Sight {
    const char* name;
    glm::mat3 seen;  // columns, as glm takes them
};

glm::mat3 Rows(const glm::vec3& r0, const glm::vec3& r1, const glm::vec3& r2) { return glm::transpose(glm::mat3(r0, r1, r2)); }

const Sight kSights[] = {
    {"normal", glm::mat3(1.0f)},
    {"protanopia", Rows({0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f})},
    {"deuteranopia", Rows({0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f})},
    {"tritanopia", Rows({1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f})},
};

float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// CIE L*a*b* of a display colour as seen.
glm::vec3 Lab(const glm::vec4& colour, const Sight& sight) {
    const glm::vec3 rgb = glm::clamp(sight.seen * glm::vec3(Linear(colour.r), Linear(colour.g), Linear(colour.b)), 0.0f, 1.0f);
    const glm::vec3 xyz = glm::mat3(0.4124f, 0.2126f, 0.0193f, 0.3576f, 0.7152f, 0.1192f, 0.1805f, 0.0722f, 0.9505f) * rgb /
                          glm::vec3(0.95047f, 1.0f, 1.08883f);
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(xyz.y) - 16.0f, 500.0f * (f(xyz.x) - f(xyz.y)), 200.0f * (f(xyz.y) - f(xyz.z))};
}

// Colours this far apart in L*a*b* (CIE 1976) are told apart at a glance, not only side by side.
constexpr float kApartAtAGlance = 15.0f;

class ColourBlindPaletteTest : public EngineFixture {
protected:
    std::vector<glm::vec4> ColoursIn(bool colourBlind) {
        prefs.SetInt(ColourPalette::kColourBlindKey, colourBlind ? 1 : 0);
        ColourPalette::Apply();
        return LookoutColours(placed);
    }
    // The closest pair among the lookouts from `first` to `last`, as that sight sees them.
    static float Closest(const std::vector<glm::vec4>& colours, std::ptrdiff_t first, std::ptrdiff_t last, const Sight& sight,
                         std::string& pair) {
        float closest = 1e9f;
        const std::vector<Lookout> lookouts = Lookouts();
        for (std::ptrdiff_t i = first; i < last; ++i) {
            for (std::ptrdiff_t j = i + 1; j < last; ++j) {
                const float apart = glm::distance(Lab(colours.at(i), sight), Lab(colours.at(j), sight));
                if (apart < closest) pair = std::string(lookouts.at(i).what) + " and " + lookouts.at(j).what;
                closest = std::min(closest, apart);
            }
        }
        return closest;
    }
    std::vector<engine::Ref<engine::GameObject>> placed = PlaceLookouts(engine);
};

TEST_F(ColourBlindPaletteTest, HurdlesAndPickupsStayApartUnderEachColourBlindness) {
    const std::vector<glm::vec4> colours = ColoursIn(true);
    const std::ptrdiff_t all = static_cast<std::ptrdiff_t>(colours.size());
    for (const Sight& sight : kSights) {
        SCOPED_TRACE(sight.name);
        std::string pair;
        EXPECT_GE(Closest(colours, 0, kHurdleKinds, sight, pair), kApartAtAGlance) << pair;
        EXPECT_GE(Closest(colours, kHurdleKinds, all, sight, pair), kApartAtAGlance) << pair;
    }
}

// The stripes of a barricade read by lightness as well as by hue, for every sight.
TEST_F(ColourBlindPaletteTest, BarricadeStripesContrastInLightness) {
    ColoursIn(true);
    for (const auto& barricade : {content::SmallBarigades(content::Theme::Fernhollow).at(0),
                                  content::LargeBarigades(content::Theme::Cindervale).at(0)}) {
        SCOPED_TRACE(barricade.name);
        engine::GameObject& made = engine.Instantiate(barricade);
        std::vector<glm::vec4> stripes;
        for (engine::Transform* child : made.transform().children()) {
            if (child->gameObject().name() == "Stripe") stripes.push_back(PartColour(child->gameObject(), "Stripe"));
        }
        ASSERT_GE(stripes.size(), 2u);
        for (const Sight& sight : kSights) {
            EXPECT_GE(std::abs(Lab(stripes[0], sight).x - Lab(stripes[1], sight).x), 40.0f) << sight.name;
        }
    }
}

}  // namespace
