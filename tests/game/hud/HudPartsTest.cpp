/*
 * Exercises the run's HUD piece by piece: tests call its methods or send a trigger contact by
 * hand, then read back what is visible, how fast time runs and what is stored. A separate collider
 * stands for the runner, and one helper creates the tutorial triggers it is sent to. The picture
 * counter and the time scale are static, so a test that depends on their starting value sets it
 * first. The last two tests instead lay the interface out at 1080x1920 and measure rectangles and
 * rendered text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/tutorislLastTrigger.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The run's HUD open on a fresh store, with a collider standing for the runner's.
class HudParts : public HudFixture {
protected:
    // The members below have already created the body and its collider when this runs. At z -900
    // the body is 400 away from the triggers at -500, so they never meet by themselves and a
    // contact comes only from Touch.
    HudParts() {
        BeginRun();
        runnerCollider.SetTrigger(true);
        runnerBody.SetTag("Player");
        runnerBody.transform().SetPosition({0.0f, 0.0f, -900.0f});
    }

    // A trigger of the tutorial stretch, far from the track so only the contacts sent reach it.
    template <class T>
    T& Trigger(const std::string& name) {
        // The frame at the end has to pass before the trigger is returned, because a contact sent
        // before its Start would find it without the HUD it works on.
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition({0.0f, 0.0f, -500.0f});
        object.AddComponent<engine::BoxCollider>().SetTrigger(true);
        T& trigger = object.AddComponent<T>();
        RunFrames(1);  // its Start finds the HUD
        return trigger;
    }
    // The tests check the effect straight after this call, with no frame run in between.
    void Touch(engine::Behaviour& trigger, engine::Collider& by) { engine.SendTriggerEnter(trigger.gameObject(), by); }

    // Must stay declared before runnerCollider, whose initialiser adds the component to this
    // object.
    GameObject& runnerBody = engine.CreateObject("RunnerCollider");
    engine::BoxCollider& runnerCollider = runnerBody.AddComponent<engine::BoxCollider>();
};

// A show method takes its argument off the bar's fill, so a full bar given 0.25 is left at 0.75.
// Once the fill is no longer above 0.01, the next call hides the holder instead.
TEST_F(HudParts, EachBarShrinksWhileItHasFillAndHidesOnceItIsNearlyEmpty) {
    struct Case {
        std::string name;
        // A pointer to the method lets one loop drive all the bars through the same steps.
        void (HudController::*show)(float);
        Ref<engine::Image> bar;
        Ref<GameObject> holder;
    };
    // Index 1 of both lists has no case here, and the unicorn's bar is held in fields of its own
    // rather than in the lists.
    const std::vector<Case> cases{
        {"magnet", &HudController::ShowMagnetPowerUpBar, hud().fillBar.at(0), hud().powerUp.at(0)},
        {"double coins", &HudController::ShowDoubleCoinsPowerUpBar, hud().fillBar.at(2), hud().powerUp.at(2)},
        {"jetpack", &HudController::ShowFlyingPowerUpBar, hud().fillBar.at(3), hud().powerUp.at(3)},
        {"double score", &HudController::ShowDoubleScorePowerUpBar, hud().fillBar.at(4), hud().powerUp.at(4)},
        {"unicorn", &HudController::ShowDoubleTapPowerUpBar, hud().doubleTapPowerBar, hud().doubleTapPower},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stops the test before an empty reference is used below.
        ASSERT_TRUE(c.bar && c.holder);
        EXPECT_FALSE(c.holder->activeSelf()) << "hidden until its power runs";
        c.bar->SetFillAmount(1.0f);
        (hud().*c.show)(0.25f);
        EXPECT_TRUE(c.holder->activeSelf());
        EXPECT_FLOAT_EQ(c.bar->fillAmount(), 0.75f);
        // Other cases are told apart by name, so names must be unique. The check covers cases that
        // have already run too, which is why each one has to end with its holder hidden.
        for (const auto& [name, other, bar, holder] : cases) {
            if (name != c.name) {
                EXPECT_FALSE(holder->activeSelf()) << name << " is a bar of its own";
            }
        }

        // From 0.02 the first call leaves 0.005 and the holder stays visible. The second finds
        // 0.005, under the 0.01 limit, and hides it.
        c.bar->SetFillAmount(0.02f);
        (hud().*c.show)(0.015f);
        EXPECT_TRUE(c.holder->activeSelf()) << "above 0.01 it still shrinks";
        (hud().*c.show)(0.015f);
        EXPECT_FALSE(c.holder->activeSelf());
        (hud().*c.show)(0.015f);
        EXPECT_FALSE(c.holder->activeSelf()) << "and stays hidden until its power fills it again";
    }
}

// The counter picks the picture: at 1 the show trigger brings up picture 1 and moves the counter
// to 2. The hide trigger then takes away the one shown last, again picture 1.
TEST_F(HudParts, AShowTriggerSlowsTheGameShowsTheNextPictureAndFiresOnce) {
    HudController::counter = 1;
    Tutorial& show = Trigger<Tutorial>("Show");
    // With deactive set the trigger shows a picture. The hide triggers in these tests leave the
    // field as it is.
    show.deactive = true;
    Touch(show, runnerCollider);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(hud().tutorialImages.at(1)->gameObject().activeSelf());
    EXPECT_FALSE(hud().tutorialImages.at(0)->gameObject().activeSelf());
    EXPECT_EQ(HudController::counter, 2);
    // The show trigger switches off its own object, which is what keeps it from firing twice.
    EXPECT_FALSE(show.gameObject().activeSelf());

    Tutorial& hide = Trigger<Tutorial>("Hide");
    Touch(hide, runnerCollider);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud().tutorialImages.at(1)->gameObject().activeSelf());
    EXPECT_TRUE(hide.gameObject().activeSelf()) << "a hide trigger stays";
    EXPECT_EQ(prefs.GetInt("Tutorial"), 0) << "not the last picture";
}

TEST_F(HudParts, AHideTriggerBeforeAnyShowOnlyRestoresSpeedAndLogsTheIssue) {
    HudController::counter = 0;
    // No show trigger has run, so the slow time that the hide trigger must undo is set by hand.
    engine::Time::SetTimeScale(0.5f);
    Tutorial& hide = Trigger<Tutorial>("Hide");
    Touch(hide, runnerCollider);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    for (const Ref<engine::Image>& picture : hud().tutorialImages) EXPECT_FALSE(picture->gameObject().activeSelf());
    // Matched by its wording, so a change to the log message has to be made here as well.
    EXPECT_TRUE(log.contains("PlayerCollision Issue with hurdle"));
}

// The same collider is sent both times and only its tag changes, so a difference in the result can
// come only from the tag.
TEST_F(HudParts, TutorialTriggersHearOnlyTheRunner) {
    HudController::counter = 0;
    Tutorial& show = Trigger<Tutorial>("Show");
    show.deactive = true;
    tutorislLastTrigger& revive = Trigger<tutorislLastTrigger>("RevivePoint");
    // A copy taken before the contacts, to compare with the position after them.
    const glm::vec3 before = gameplay().rePositioning->transform().position();
    runnerBody.SetTag("CoinCollector");  // the magnet's zone rides along with the runner
    Touch(show, runnerCollider);
    Touch(revive, runnerCollider);
    EXPECT_TRUE(show.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(gameplay().rePositioning->transform().position(), before);

    runnerBody.SetTag("Player");
    // The contact refused a moment ago has not used the trigger up: with the right tag it moves
    // the reposition point to its own place.
    Touch(revive, runnerCollider);
    EXPECT_EQ(gameplay().rePositioning->transform().position(), revive.transform().position());
}

// The checks at 1.9 s and 2.1 s stand on either side of the two-second limit. Each hint is gone
// before the next is asked for.
TEST_F(HudParts, GestureHintsShowForTwoSecondsUntilTheTutorialIsSwitchedOff) {
    TutorialManager& hints = *TutorialManager::Instance;
    struct Case {
        std::string name;
        void (TutorialManager::*show)();
        Ref<GameObject> hint;
    };
    // The arrows are components, so their objects are taken, while LeftRight is already an object.
    const std::vector<Case> cases{{"jump", &TutorialManager::JumpText, hints.upArrow->gameObject()},
                                  {"slide", &TutorialManager::SlideText, hints.DownArrow->gameObject()},
                                  {"left right", &TutorialManager::TiltLeftRight, hints.LeftRight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (hints.*c.show)();
        EXPECT_TRUE(c.hint->activeSelf());
        RunSeconds(1.9);
        EXPECT_TRUE(c.hint->activeSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(c.hint->activeSelf());
    }
    // Stores 1 under the tutorial key, and from then on the same three calls leave their hints
    // hidden.
    hints.TutorailOff();
    EXPECT_EQ(prefs.GetInt("Tutorial"), 1);
    for (const Case& c : cases) {
        (hints.*c.show)();
        EXPECT_FALSE(c.hint->activeSelf()) << c.name;
    }
}

// Everything the HUD can show at once, laid out on a portrait phone: words fit their
// widgets and are large enough, buttons are big enough for a thumb.
TEST_F(HudParts, NoticesAndPicturesStayUnderTheRunnerAndNeverCoverEachOther) {
    // At 1080x1920 the runner's feet stand about 440 px above the lower edge; the lanes
    // ahead are everything above them.
    constexpr float kRunnerFeet = 440.0f;
    // Each inner list is a group that can be on screen together. Widgets are compared only within
    // their group, so a new notice belongs in the group it can appear with.
    const std::vector<std::vector<std::string>> cases = {
        {"HighScoreNotice"},
        {"MagnetBanner", "DoubleCoinsBanner", "DoubleScoreBanner"},
        {"LetterPopUp", "DoubleTapHint", "HighScoreNotice"},
        {"TutorialJump"},
        {"TutorialRoll"},
        {"TutorialLanes"},
        {"TutorialDoubleTap"},
    };
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.front());
        for (const std::string& name : shown) Widget(name)->SetActive(true);
        RunFrames(1);
        // Layout comes after the group is switched on and before any rectangle is read, so the
        // rectangles belong to the phone's size.
        ui.Layout({1080.0f, 1920.0f});
        std::vector<engine::UiRect> rects;
        for (const std::string& name : shown) rects.push_back(Widget(name)->GetComponent<engine::RectTransform>()->rect());
        // Heights count upwards from the lower edge, so a widget has to fit between 0 and 440.
        for (std::size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].min.y, 0.0f) << shown[i];
            EXPECT_LE(rects[i].max.y, kRunnerFeet) << shown[i];
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // Only vertical distance counts. Spans 100 to 200 and 200 to 260 touch and pass,
                // while 100 to 200 and 190 to 260 fail even if the widgets stand side by side.
                const bool apart = rects[i].max.y <= rects[j].min.y || rects[j].max.y <= rects[i].min.y;
                EXPECT_TRUE(apart) << shown[i] << " and " << shown[j];
            }
        }
        // Hidden again so that the next group is laid out without this one.
        for (const std::string& name : shown) Widget(name)->SetActive(false);
    }
}

TEST_F(HudParts, EveryPartOfTheHudKeepsItsWordsInsideReadableWidgets) {
    HudController& screen = hud();
    // The list can hold empty entries, hence the check before use.
    for (const auto& holder : screen.powerUp) {
        if (holder) holder->SetActive(true);
    }
    for (const Ref<GameObject>& part : {screen.doubleTapPower, screen.doubleTapSpriteAnim, screen.text2x,
                                        screen.textdoubleScore, screen.magnetText, screen.pausePanel,
                                        screen.numberofUnicornIcon, screen.dailyChallengePopUp, screen.score2X,
                                        screen.Loading}) {
        part->SetActive(true);
    }
    screen.tutorialImages.at(2)->gameObject().SetActive(true);
    // Empty texts are not measured below, so the countdown is given a digit.
    screen.countDownText->text = "3";
    const glm::vec2 kScreen{1080.0f, 1920.0f};
    std::vector<engine::ScreenQuad> quads;
    ui.CollectQuads(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), quads);
    ui.Layout(kScreen);

    std::vector<Ref<engine::Text>> texts;
    std::vector<Ref<engine::Button>> buttons;
    // A walk with its own stack instead of recursion. A hidden object is dropped before its
    // children are pushed, so its whole subtree is left out.
    std::vector<engine::Transform*> open{&screen.transform()};
    while (!open.empty()) {
        engine::Transform* at = open.back();
        open.pop_back();
        if (!at->gameObject().activeInHierarchy()) continue;
        for (const auto& text : at->gameObject().GetComponents<engine::Text>()) texts.push_back(text);
        for (const auto& button : at->gameObject().GetComponents<engine::Button>()) buttons.push_back(button);
        for (engine::Transform* child : at->children()) open.push_back(child);
    }
    // Guards the loop below, which would pass without checking anything if the walk found no text.
    ASSERT_GE(texts.size(), 20u);
    for (const Ref<engine::Text>& text : texts) {
        SCOPED_TRACE(text->text);
        // Stands before the skip, so a text that is empty for now must have a readable size too.
        EXPECT_GE(text->fontSize, 40);
        if (text->text.empty()) continue;
        ASSERT_NE(text->texture(), nullptr);
        const glm::vec2 room = text->GetComponent<engine::RectTransform>()->rect().size();
        EXPECT_LE(static_cast<float>(text->texture()->width), room.x);
        EXPECT_LE(static_cast<float>(text->texture()->height), room.y);
    }
    std::vector<std::string> names;
    for (const Ref<engine::Button>& button : buttons) {
        names.push_back(button->gameObject().name());
        // Only the height is held to a minimum; width is not checked.
        EXPECT_GE(button->GetComponent<engine::RectTransform>()->rect().size().y, 140.0f) << names.back();
    }
    // Hidden buttons never reach the list, so this also shows that each of these is active once
    // its panel is open.
    for (const char* name : {"PauseButton", "ResumeButton", "RestartButton", "HomeButton", "Double2xButton", "NoThanksButton"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

}  // namespace
