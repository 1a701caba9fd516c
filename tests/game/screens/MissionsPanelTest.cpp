/*
 * Takes the missions panel through its whole path: values are put into the preferences, the menu
 * is loaded, the panel is opened by its button, and the rows are then found by object name and
 * read. A mission's stored value decides its row: "locked" gives a shade, "Unlocked" a button that
 * can be pressed, and "Completed" a tick. Collecting moves a mission from the second to the third
 * and pays its coins. The last tests move the list by drag, wheel and keys, and hold it to its two
 * ends. The row helpers go through the open panel, so Open comes before them.
 */
#include "game/screens/menus/Mission.h"

#include <string>
#include <vector>

#include "content/data/DataTables.h"
#include "content/screens/ScrollList.h"
#include "engine/ui/Button.h"
#include "game/flow/ScriptDontDestory.h"
#include "tests/game/screens/MainMenuFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using State = ScreenState;

class MissionsPanelTest : public MainMenuFixture {
protected:
    // The key is the bare index after the word, so mission 3 is kept under "Mission3"; its
    // counter, where it has one, has a key of its own such as "Mission2Count".
    void Store(int mission, const char* value) { prefs.SetString("Mission" + std::to_string(mission), value); }
    std::string Stored(int mission) const { return prefs.GetString("Mission" + std::to_string(mission)); }

    // The ASSERT macros return without a value, so this helper has to stay void. A failure in it
    // ends Open, not the test that called it.
    void Open() {
        ASSERT_TRUE(Press("MissionsButton"));
        ASSERT_EQ(game().currentState, State::MissionsPanel);
    }

    Ref<MissionsPanel> panel() const { return engine.FindObjectOfType<MissionsPanel>(); }
    Ref<GameObject> Row(int mission) const { return FindNamed(panel()->gameObject(), "MissionRow" + std::to_string(mission)); }
    // The row itself must exist, but the part may not: the result is then null, which the tests
    // use to tell a missing part from a hidden one.
    Ref<GameObject> InRow(int mission, const std::string& name) const { return FindNamed(*Row(mission), name); }
    // A missing part counts as not shown. Only the part's own flag is asked, not the flag of the
    // row that holds it.
    bool Shows(int mission, const std::string& name) const {
        const Ref<GameObject> part = InRow(mission, name);
        return part && part->activeSelf();
    }
    // All three must hold: the button exists, is active and is interactable. The order matters, as
    // a row without a button stops at the first test and never reaches GetComponent.
    bool CanCollect(int mission) const {
        const Ref<GameObject> button = InRow(mission, "CollectMission" + std::to_string(mission));
        return button && button->activeSelf() && button->GetComponent<engine::Button>()->interactable;
    }
    content::ScrollList& list() const { return *FindNamed(panel()->gameObject(), "MissionList")->GetComponent<content::ScrollList>(); }

    // Expected goals and rewards are read from the same table as the game's, so a reworded goal or
    // a changed reward needs no change here. The progress texts below are written out in full
    // instead.
    const std::vector<content::MissionText>& texts = content::Tables().missions;
};

TEST_F(MissionsPanelTest, EachRowShowsItsMissionsStoredState) {
    // Only two missions are set. The loop reads every value back after Load and compares the row
    // with what it finds, so nothing is assumed about the other eight.
    Store(0, "Completed");
    Store(3, "Unlocked");
    Load();
    Open();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const std::string value = Stored(i);
        EXPECT_EQ(CanCollect(i), value == "Unlocked");
        EXPECT_EQ(Shows(i, "Tick"), value == "Completed");
        EXPECT_EQ(Shows(i, "LockedShade"), value == "locked") << "a muted look while the goal is open";
        EXPECT_EQ(InRow(i, "Goal")->GetComponent<engine::Text>()->text, texts.at(static_cast<std::size_t>(i)).goal);
    }
    EXPECT_TRUE(texts.at(8).comingLater);
    // A false Ref means there is no such object at all, which is stricter than a hidden one.
    EXPECT_FALSE(InRow(8, "CollectMission8")) << "a mission still to come has nothing to collect";
    EXPECT_FALSE(InRow(8, "Reward"));
}

TEST_F(MissionsPanelTest, EachRowWithAGoalShowsHowFarThePlayerIs) {
    // One number can serve several rows: 640 appears in the rows of missions 1 and 4, and 312 in
    // those of 0 and 3. Missions 2, 6 and 7 read their own counters, and the -3 of mission 6 comes
    // out as 0.
    prefs.SetInt("highScore", 640);
    prefs.SetInt("BestRunCoins", 312);
    prefs.SetInt("Mission2Count", 1);
    prefs.SetInt("Mission6Count", -3);  // a stored count is not trusted
    prefs.SetInt("Mission7Count", 4);
    // A mission already reached or collected shows its full goal whatever the counters say: 5 has
    // no count stored here yet reads 5 / 5, and 9 reads 30000 / 30000 beside a high score of 640.
    Store(5, "Unlocked");
    Store(9, "Completed");
    Load();
    Open();
    // Indexed by mission, so the order and the ten entries must match the loop. The null stands
    // for mission 8, which has no goal.
    const char* const shown[] = {"312 / 500 coins",  "640 / 1000 points", "1 / 3 magnets",       "312 / 1000 coins",
                                 "640 / 3000 points", "5 / 5 charges",     "0 / 3 double coins", "4 / 5 runs",
                                 nullptr,             "30000 / 30000 points"};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const Ref<GameObject> progress = InRow(i, "Progress");
        if (!shown[i]) {
            EXPECT_FALSE(progress) << "a mission without a goal has no count";
            // Leaves before the null entry could reach the string comparison and before the
            // missing text is dereferenced.
            continue;
        }
        ASSERT_TRUE(progress);
        EXPECT_EQ(progress->GetComponent<engine::Text>()->text, shown[i]);
    }
}

TEST_F(MissionsPanelTest, CollectingPaysTheRewardOnceAndTheRowThenShowsTheTick) {
    prefs.SetInt("coins", 40);
    Store(3, "Unlocked");
    Load();
    // Raised by hand so that the check after the press can see collecting lower it.
    ScriptDontDestory::Instance()->missionCompleteCheck = true;
    Open();
    const int reward = texts.at(3).coinsOnCompletion;
    // With a reward of 0 the balance checks below would pass even if nothing were paid.
    ASSERT_GT(reward, 0);

    ASSERT_TRUE(Press("CollectMission3"));
    EXPECT_EQ(stats().CoinsCount(), 40 + reward);
    EXPECT_EQ(Stored(3), "Completed");
    EXPECT_TRUE(Shows(3, "Tick"));
    EXPECT_FALSE(CanCollect(3));
    EXPECT_EQ(Text(menu().lifeTimecoins.at(0)), std::to_string(40 + reward)) << "the menu below shows the new balance";
    EXPECT_FALSE(ScriptDontDestory::Instance()->missionCompleteCheck);
    EXPECT_FALSE(Visible("Splash"));
    EXPECT_TRUE(Visible("DoneParticle"));
    RunSeconds(0.6);
    EXPECT_FALSE(Visible("DoneParticle"));

    // The press fails at the button, so it says nothing about the handler. The direct call goes
    // round the button and shows that MissionClick itself refuses a mission already collected.
    EXPECT_FALSE(Press("CollectMission3"));
    Row(3)->GetComponent<Mission>()->MissionClick(3);  // even a stale call pays nothing more
    EXPECT_EQ(stats().CoinsCount(), 40 + reward);

    ASSERT_TRUE(Press("MissionsCloseButton"));
    RunSeconds(1.1);
    EXPECT_EQ(game().currentState, State::MainMenu);
    // Loads again on the same preferences, so the tick and the balance seen next must come from
    // what was stored.
    Load();
    Open();
    EXPECT_TRUE(Shows(3, "Tick")) << "collected for good";
    EXPECT_EQ(stats().CoinsCount(), 40 + reward);
}

TEST_F(MissionsPanelTest, OpeningThePanelWithARewardWaitingMakesTheMenuButtonPulse) {
    Load();
    Store(6, "Unlocked");  // reached after the menu started
    EXPECT_FALSE(Visible("Splash"));
    // Splash was hidden a moment ago, so opening the panel is what must notice the reward and
    // start the pulse.
    Open();
    EXPECT_TRUE(Visible("Splash"));
    EXPECT_TRUE(menu().missionBtn->GetComponent<engine::ScaleTransition>()->enabled());
}

TEST_F(MissionsPanelTest, ADragUpScrollsTheRowsThatDoNotFitIntoView) {
    Store(9, "Unlocked");
    Load();
    Open();
    // Rows out of view are inactive objects, not just clipped ones, which is why the press by name
    // on the next line finds nothing to press.
    ASSERT_FALSE(Row(9)->activeSelf()) << "ten rows do not fit at once";
    EXPECT_FALSE(Press("CollectMission9"));
    EXPECT_TRUE(Row(0)->activeSelf());
    EXPECT_TRUE(FindNamed(panel()->gameObject(), "MoreBelow")->activeSelf());

    // Fixes the screen size first, so that the rect and the pointer positions taken from it are in
    // the same pixels.
    ui.Layout({1080.0f, 1920.0f});
    const engine::UiRect view = FindNamed(panel()->gameObject(), "MissionList")->GetComponent<engine::RectTransform>()->rect();
    // Starts beside the row's goal, where no button is.
    const glm::vec2 from = view.PointAt({0.15f, 0.3f});
    input->MouseDown(from);
    RunFrames(1);
    // Asks for 100 more than the list can give. If maxOffset were 450, past would be 550: the
    // moves go 100, 200 up to 500, the release comes at 550, and the offset must still stop at
    // 450.
    const float past = list().maxOffset() + 100.0f;
    for (float up = 100.0f; up <= past; up += 100.0f) {
        input->MouseMove(from + glm::vec2(0.0f, up));
        RunFrames(1);
    }
    input->MouseUp(from + glm::vec2(0.0f, past));
    RunFrames(1);
    EXPECT_FLOAT_EQ(list().offset(), list().maxOffset()) << "held at the end of the list";
    EXPECT_TRUE(Row(9)->activeSelf());
    EXPECT_FALSE(Row(0)->activeSelf());
    EXPECT_FALSE(FindNamed(panel()->gameObject(), "MoreBelow")->activeSelf());
    EXPECT_TRUE(Press("CollectMission9"));
    EXPECT_EQ(Stored(9), "Completed");
}

// A mouse wheel over the list, over a row's button too, and the arrow and page keys move it
// a row or a page at a time, as a drag would.
TEST_F(MissionsPanelTest, TheWheelAndTheKeysScrollTheRowsTooButNotPastTheEnds) {
    Store(1, "Unlocked");
    Load();
    Open();
    ASSERT_TRUE(CanCollect(1));
    ui.Layout({1080.0f, 1920.0f});
    const engine::UiRect view = FindNamed(panel()->gameObject(), "MissionList")->GetComponent<engine::RectTransform>()->rect();
    const engine::UiRect button = InRow(1, "CollectMission1")->GetComponent<engine::RectTransform>()->rect();
    // Press and release each get a frame of their own, so a second use of the same key counts as a
    // new press.
    const auto key = [&](engine::Key k) {
        input->KeyDown(k);
        RunFrames(1);
        input->KeyUp(k);
        RunFrames(1);
    };
    // The pointer moves first because the wheel acts on what lies under it. Negative notches go
    // down the list.
    const auto wheel = [&](glm::vec2 at, float notches) {
        input->MouseMove(at);
        input->MouseWheel(notches);
        RunFrames(1);
    };
    wheel(view.PointAt({0.15f, 0.5f}), -1.0f);
    // The step is measured here, not written as a number, so the checks that follow hold for any
    // row height: two notches make 2 * oneRow, and one Up key brings it back to oneRow.
    const float oneRow = list().offset();
    ASSERT_GT(oneRow, 0.0f) << "a notch towards the player shows the next row";
    wheel(button.PointAt({0.5f, 0.5f}), -1.0f);
    EXPECT_FLOAT_EQ(list().offset(), 2.0f * oneRow) << "over a button, the wheel still reaches the list";
    key(engine::Key::Up);
    EXPECT_FLOAT_EQ(list().offset(), oneRow);
    key(engine::Key::Down);
    EXPECT_FLOAT_EQ(list().offset(), 2.0f * oneRow);
    key(engine::Key::PageUp);
    EXPECT_FLOAT_EQ(list().offset(), 0.0f) << "a page is more than the rows above";
    // A single page from the top must reach the end, so this also relies on the hidden part being
    // no longer than one page.
    key(engine::Key::PageDown);
    EXPECT_FLOAT_EQ(list().offset(), list().maxOffset());
    EXPECT_TRUE(Row(9)->activeSelf());
    key(engine::Key::Down);
    EXPECT_FLOAT_EQ(list().offset(), list().maxOffset());
    // Forty notches are far more than ten rows, so the offset has to be held at 0 instead of going
    // below it.
    wheel(view.PointAt({0.15f, 0.5f}), 40.0f);
    EXPECT_FLOAT_EQ(list().offset(), 0.0f);
    EXPECT_TRUE(Row(0)->activeSelf());
}

}  // namespace
