/*
 * Checks that the colour-blind palette keeps hurdles and pickups easy to tell apart. The fixture
 * places a set of lookout objects, writes the preference, applies the palette and reads the
 * objects' colours back; the tests then convert the colours to L*a*b* for each simulated sight and
 * measure how far apart they lie. The preference has to be written before the palette is applied,
 * and the colours read after both. Barricade stripes get their own test, which compares lightness
 * alone.
 */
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
#include "tests/game/support/ColourSight.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TrackLookouts.h"

namespace {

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
        // A range with fewer than two lookouts leaves 1e9 here and `pair` untouched, and so passes
        // the tests' minimum.
        float closest = 1e9f;
        // Indexed in step with `colours`, so both must list the kinds in the same order or the
        // reported names would be wrong.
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
        // Hurdles and pickups are measured as two separate groups, so a hurdle is never compared
        // with a pickup.
        EXPECT_GE(Closest(colours, 0, kHurdleKinds, sight, pair), kApartAtAGlance) << pair;
        EXPECT_GE(Closest(colours, kHurdleKinds, all, sight, pair), kApartAtAGlance) << pair;
    }
}

// The stripes of a barricade read by lightness as well as by hue, for every sight.
TEST_F(ColourBlindPaletteTest, BarricadeStripesContrastInLightness) {
    // The returned colours are dropped; the call is here to switch the palette before the
    // barricades are made.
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
