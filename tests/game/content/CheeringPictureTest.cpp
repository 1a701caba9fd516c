/*
 * Builds the high score and final panels and compares the drawn characters on them. Each of the
 * four figures is measured at rest, left to run briefly and measured again, and the same three
 * checks expect true on one panel and false on the other.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/screens/GameOverScreen.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/run/HighScorePanelScript.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ObjectTree.h"

namespace {

// The position is relative to the widget's parent, so a hopping figure does not by itself count as
// movement of its arm.
glm::vec2 At(const engine::Ref<engine::GameObject>& widget) {
    return widget->GetComponent<engine::RectTransform>()->anchoredPosition;
}

class CheeringPicture : public EngineFixture {};

// Beside a new best score the character cheers: arms up above its shoulders, waving, and
// the whole figure hopping; on the final panel it stands with its arms down.
TEST_F(CheeringPicture, TheHighScorePanelsCharacterCheersAndTheFinalPanelsStands) {
    engine::GameObject& panel = engine.Instantiate(content::HighScoreScreen(), glm::vec3(0.0f));
    engine::GameObject& final = engine.Instantiate(content::GameOverPannelScreen(), glm::vec3(0.0f));
    const struct {
        const char* panel;
        engine::GameObject& root;
        bool cheers;
    } cases[] = {{"high score", panel, true}, {"final", final, false}};
    for (const auto& c : cases) {
        for (int character = 0; character < 4; ++character) {
            SCOPED_TRACE(std::string(c.panel) + " " + std::to_string(character));
            const engine::Ref<engine::GameObject> figure = FindNamed(c.root, "Character" + std::to_string(character));
            ASSERT_TRUE(figure);
            // Switches the figure on itself, so all four are tested whichever one the panel would
            // show.
            figure->SetActive(true);
            const auto body = FindNamed(*figure, "Body");
            const auto arm = FindNamed(*figure, "ArmL");
            ASSERT_TRUE(body && arm);
            // Half the height above the body's position: a body at 10 that is 40 high has its
            // shoulders at 30, and an arm above 27 counts as raised.
            const float shoulders = At(body).y + 0.5f * body->GetComponent<engine::RectTransform>()->sizeDelta.y;
            EXPECT_EQ(At(arm).y > shoulders * 0.9f, c.cheers) << "arms up";
            const glm::vec2 figureBefore = At(figure);
            const glm::vec2 armBefore = At(arm);
            // Both positions are taken before this wait. The comparisons are exact, so a standing
            // figure may not drift at all.
            RunSeconds(0.15);
            EXPECT_EQ(At(figure) != figureBefore, c.cheers) << "hops";
            EXPECT_EQ(At(arm) != armBefore, c.cheers) << "waves";
        }
    }
}

}  // namespace
