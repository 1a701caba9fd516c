#include <string>
#include <vector>

#include "tests/game/screens/MainMenuFixture.h"
#include "tests/game/support/Apart.h"

namespace {

class MainMenuLayout : public MainMenuFixture {
protected:
    MainMenuLayout() { Load(); }
    const engine::GameObject& Menu() { return menu().gameObject(); }
};

// The speaker showing whether sound is on sits on no button's face or corner.
TEST_F(MainMenuLayout, TheSpeakerSitsClearOfTheMenuButtonAndTheTopRow) {
    ExpectApart(ui, Menu(), {"MenuButton", "SoundState", "Coins", "Best", "UnicornButton", "FreeCoinsButton", "PlayButton"});
}

TEST_F(MainMenuLayout, TheOpenSideMenuLeavesTheSoundBadgeInSight) {
    ASSERT_TRUE(Press("MenuButton"));
    RunSeconds(0.5);  // slid in
    ExpectApart(ui, Menu(), {"MenuButton", "SoundBadge", "SettingsButton", "SoundButton", "ConsentButton", "RateButton",
                             "MoreGamesButton", "LeaderboardButton"});
}

}  // namespace
