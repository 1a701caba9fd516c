#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/screens/HudScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/content/ShopFixture.h"

namespace {

// What an icon shows: its glyph's words, or the name of its picture.
std::string Shows(const engine::Ref<engine::GameObject>& icon) {
    if (!icon) return "(missing)";
    const engine::Ref<engine::GameObject> glyph = FindNamed(*icon, "Glyph");
    if (!glyph) return "(no glyph)";
    if (const auto text = glyph->GetComponent<engine::Text>()) return "words " + text->text;
    if (const auto image = glyph->GetComponent<engine::Image>(); image && image->sprite.texture) {
        return "picture " + image->sprite.texture->name;
    }
    return "(blank)";
}

class PowerUpIcons : public ShopFixture {};

// Each power-up looks the same on its store card and its bar in a run, and like no other:
// the jetpack's card once showed the unicorn charge's horse.
TEST_F(PowerUpIcons, EachPowerUpHasAnIconOfItsOwnInTheStoreAndTheRun) {
    ASSERT_TRUE(Press("StoreButton"));
    engine::GameObject& hud = engine.Instantiate(content::HudScreen(), glm::vec3(0.0f));
    const struct {
        const char* powerUp;
        const char* card;  // on the store, none for the unicorn run
        const char* bar;   // in the run
    } cases[] = {{"magnet", "MagnetCard", "MagnetBar"},
                 {"jetpack", "JetpackCard", "JetpackBar"},
                 {"double coins", "DoubleCoinsCard", "DoubleCoinsBar"},
                 {"double score", "DoubleScoreCard", "DoubleScoreBar"},
                 {"unicorn run", nullptr, "UnicornBar"}};
    std::map<std::string, std::string> owner;  // what is shown, by whom
    for (const auto& c : cases) {
        SCOPED_TRACE(c.powerUp);
        const engine::Ref<engine::GameObject> bar = FindNamed(hud, c.bar);
        ASSERT_TRUE(bar);
        const std::string shown = Shows(FindNamed(*bar, "Icon"));
        ASSERT_NE(shown.front(), '(') << shown;
        if (c.card) {
            const engine::Ref<engine::GameObject> card = Widget(c.card);
            ASSERT_TRUE(card);
            EXPECT_EQ(Shows(FindNamed(*card, "Picture")), shown) << "the card and the bar agree";
        }
        const auto [previous, fresh] = owner.emplace(shown, c.powerUp);
        EXPECT_TRUE(fresh) << c.powerUp << " shows " << shown << " as " << previous->second << " does";
    }
    EXPECT_EQ(owner.size(), std::size(cases));
}

}  // namespace
