/*
 * Checks that hurdles and pickups differ enough in colour from the ground of each theme. The
 * constructor builds a patch of scenery per theme, and GroundColour averages the track texture
 * that this leaves in the shared material. ExpectReadable then makes each object of SeenOn,
 * applies the chosen palette, gathers the colours of its named parts and measures their distance
 * to the ground for each kind of sight.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "content/data/DataTables.h"
#include "content/models/Palette.h"
#include "content/pickups/Pickups.h"
#include "content/track/Hurdles.h"
#include "content/track/Themes.h"
#include "engine/render/MeshRenderer.h"
#include "game/services/ColourPalette.h"
#include "tests/game/support/ColourSight.h"
#include "tests/game/support/GameFixture.h"

namespace {

using content::Theme;
using engine::GameObject;

constexpr std::array<Theme, 4> kThemes{Theme::Fernhollow, Theme::Saltmarrow, Theme::Cindervale, Theme::Wrenmoor};
// Indexed by the Theme value, so the names must stay in the order of the enum.
constexpr std::array<const char*, 4> kTrackMaterials{"fernhollow.track", "saltmarrow.track", "cindervale.track", "wrenmoor.track"};

// Against its ground a hurdle or pickup must stand out at a glance, by some part that shows
// it from afar, for every sight.
constexpr float kReadable = 20.0f;

struct Seen {
    std::string what;
    engine::Template made;
    std::vector<std::string> parts;
};

// The first variant stands for its kind. The pickup places 0 to 4 follow the order of
// PowerUpPickups, so a change there must be matched here.
std::vector<Seen> SeenOn(Theme theme) {
    const auto pickups = content::PowerUpPickups();
    std::vector<Seen> seen{
        {"red train", content::RedTrains(theme).at(0), {"Body", "RoofCap"}},
        {"green train", content::GreenTrains(theme).at(0), {"Body", "RoofCap"}},
        {"ramp", content::SlantTrains(theme).at(0), {"Deck", "RampBody"}},
        {"fence to jump", content::SmallBarigades(theme).at(0), {"Stripe"}},
        {"gate to roll under", content::LargeBarigades(theme).at(0), {"Stripe", "Sign"}},
        {"coins", content::CoinSets().at(0), {"CoinMesh", "Face"}},
        // Pickups by their models; the halo around them is see-through.
        {"magnet", pickups.at(0), {"Arm", "Bend", "Pole"}},
        {"unicorn jetpack", pickups.at(1), {"Tank", "Band", "Harness"}},
        {"peacock jetpack", pickups.at(2), {"Tank", "Band", "Harness", "Vane"}},
        {"double coins", pickups.at(3), {"Rim", "Disc"}},
        {"double score", pickups.at(4), {"Rim", "Disc"}},
    };
    return seen;
}

// Walks the tree depth first and adds to out. A name must match exactly; a named part without a
// renderer adds nothing, but its children are still visited.
void Colours(GameObject& object, const std::vector<std::string>& parts, std::vector<glm::vec4>& out) {
    if (std::find(parts.begin(), parts.end(), object.name()) != parts.end()) {
        if (auto renderer = object.GetComponent<engine::MeshRenderer>()) out.push_back(renderer->material->color);
    }
    for (engine::Transform* child : object.transform().children()) Colours(child->gameObject(), parts, out);
}

// The mean colour of a theme's running surface, as its texture paints it.
glm::vec4 GroundColour(Theme theme) {
    const auto material = content::SharedMaterial(kTrackMaterials.at(static_cast<std::size_t>(theme)), glm::vec4(1.0f));
    glm::dvec4 sum(0.0);
    const auto& pixels = material->mainTexture->pixels;
    // Four values make one pixel, and the i + 3 test stops before a cut-off last one.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) sum += glm::dvec4(pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]);
    // Dividing by pixels times 255 gives a mean from 0 to 1: reds of 100 and 200 give 300 / 510,
    // about 0.59. The material's own colour then tints it.
    return glm::vec4(sum / (static_cast<double>(pixels.size() / 4) * 255.0)) * material->color;
}

class ThemeContrastTest : public EngineFixture {
protected:
    ThemeContrastTest() {
        // A patch of each theme paints its ground.
        const auto& tuning = content::Tables().track;
        for (Theme theme : kThemes) {
            content::BuildScenery(engine.CreateObject("Patch"), theme, {50.0f, tuning.laneSpacing, tuning.groundTileLength, 0.0f, 1u});
        }
    }

    void ExpectReadable(bool colourBlind) {
        prefs.SetInt(ColourPalette::kColourBlindKey, colourBlind ? 1 : 0);
        for (Theme theme : kThemes) {
            const glm::vec4 ground = GroundColour(theme);
            float z = 0.0f;
            for (const Seen& seen : SeenOn(theme)) {
                GameObject& made = engine.Instantiate(seen.made, {0.0f, 0.0f, z += 40.0f});
                // Applied after the object is made and before its colours are read, so the palette
                // can reach its materials first.
                ColourPalette::Apply();
                std::vector<glm::vec4> colours;
                Colours(made, seen.parts, colours);
                // Without this a renamed part would look like poor contrast, since best would stay
                // 0.
                ASSERT_FALSE(colours.empty()) << seen.what << " has none of its parts";
                for (const Sight& sight : kSights) {
                    float best = 0.0f;
                    // The best part decides: distances of 12 and 35 give 35, which passes the
                    // limit of 20.
                    for (const glm::vec4& colour : colours) best = std::max(best, glm::distance(Lab(colour, sight), Lab(ground, sight)));
                    EXPECT_GE(best, kReadable) << seen.what << " on " << kTrackMaterials.at(static_cast<std::size_t>(theme))
                                               << (colourBlind ? " (colour-blind palette)" : "") << " for " << sight.name;
                }
            }
        }
    }
};

TEST_F(ThemeContrastTest, HurdlesAndPickupsStandOutFromEveryThemesGroundInTheUsualPalette) { ExpectReadable(false); }

TEST_F(ThemeContrastTest, HurdlesAndPickupsStandOutFromEveryThemesGroundInTheColourBlindPalette) { ExpectReadable(true); }

}  // namespace
