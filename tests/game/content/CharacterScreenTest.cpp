/*
 * Opens the character screen by its menu button and checks models, prices, purchases, selection
 * and layout through what a player can press and see. A test sets up coins and ownership first and
 * then calls Open, since the carousel is asserted only once the screen has been opened. Results
 * are read from the carousel's index and models, from the saved stats and prefs, and from the
 * widgets' words and visibility. The layout tests instead project the stage's meshes into pixels
 * and compare them with the rectangles of the panels around them.
 */
#include "content/screens/CharacterScreen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ads/HouseAdPresenter.h"
#include "content/data/DataTables.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/progress/CharacterOwnership.h"
#include "game/screens/menus/Character_Selection.h"
#include "tests/game/content/ShopFixture.h"
#include "tests/game/support/Apart.h"
#include "tests/game/support/Readable.h"

namespace {

class CharacterScreenTest : public ShopFixture {
protected:
    CharacterScreenTest() {
        watchButton = "CharacterWatchButton";
        // The recorder is a member with an initialiser, so it is already in the engine when this
        // body runs and can be handed over as the analytics service.
        engine.Provide<engine::AnalyticsService>(analytics);
    }

    // The coins go in before the press, so the screen opens with the balance under test. A failed
    // assertion here leaves only this helper; the calling test carries on.
    void Open(int coins) {
        stats().SetCoinsCount(coins);
        ASSERT_TRUE(Press("CharactersButton"));
        ASSERT_TRUE(carousel());
    }

    engine::Ref<Character_Selection> carousel() const { return engine.FindObjectOfType<Character_Selection>(); }
    // The price list starts at character 1, so Price(2) reads entry 1. Character 0 has no price:
    // asking for it wraps the index round and at() throws.
    static int Price(int character) {
        return content::Tables().store.characterPrices.at(static_cast<std::size_t>(character - 1));
    }

    // Which models are out, as a string of 0s and 1s for characters 0 to 3.
    std::string ModelsShown() const {
        std::string shown;
        // A missing model counts as hidden, the same as one switched off. "0010" means that
        // character 2 alone is out, so one comparison also catches two models showing at once.
        for (const auto& model : carousel()->playerSelect) shown += model && model->activeInHierarchy() ? '1' : '0';
        return shown;
    }

    // Goes straight to a character by its own button, without passing the ones between as the
    // arrows do.
    void ShowCharacter(int character) { ASSERT_TRUE(Press("CharacterButton" + std::to_string(character))); }

    // Where the stage and the character on show, from the rim to the top of the head, fall
    // in a window of that size; the wall behind them fills the view and does not count.
    engine::UiRect StageOnScreen(glm::vec2 screen) const {
        const engine::Camera& camera = *engine::Camera::main();
        // The aspect ratio comes from the size passed in, so several phone shapes can be measured
        // without resizing a real window.
        const glm::mat4 toClip =
            engine::RenderSystem::ProjectionMatrix(camera, screen.x / screen.y) * engine::RenderSystem::ViewMatrix(camera);
        std::vector<engine::Ref<engine::MeshRenderer>> parts;
        for (engine::Transform* child : carousel()->stage->transform().children()) {
            if (child->gameObject().name() != "Wall") CollectShown(child->gameObject(), parts);
        }
        // Starts inside out, with the minimum huge and the maximum hugely negative, so the first
        // corner projected replaces both.
        engine::UiRect seen{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const engine::Ref<engine::MeshRenderer>& part : parts) {
            const glm::mat4 toWorld = part->transform().localToWorldMatrix();
            // The three bits of the counter choose the low or high bound on x, y and z: corner 5
            // is binary 101, so high x, low y, high z. All eight are needed because, once turned
            // and seen in perspective, any of them may be the outermost.
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 local = glm::mix(part->mesh->boundsMin, part->mesh->boundsMax,
                                                 glm::vec3(corner & 1, (corner >> 1) & 1, (corner >> 2) & 1));
                const glm::vec4 clip = toClip * toWorld * glm::vec4(local, 1.0f);
                // Dividing by w gives -1 to 1, halving and adding a half gives 0 to 1, and the
                // screen size turns that into pixels. Height grows upwards: 0 on a screen 1920
                // high becomes 960, and the top panel has the larger y.
                const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * screen;
                seen.min = glm::min(seen.min, pixel);
                seen.max = glm::max(seen.max, pixel);
            }
        }
        return seen;
    }

    // The engine takes ownership of the recorder; this reference only lets tests read the event
    // names afterwards.
    engine::AnalyticsRecorder& analytics = engine.AddSystem(std::make_unique<engine::AnalyticsRecorder>());
};

TEST_F(CharacterScreenTest, ANewPlayerOwnsOnlyTheFirstAndSeesThreePrices) {
    Open(0);
    EXPECT_EQ(ModelsShown(), "1000");
    EXPECT_EQ(stats().PlayerSelect(), 0);
    EXPECT_TRUE(Visible("SelectButton"));
    EXPECT_FALSE(Visible("BuyCharacterButton"));
    // Starts at 1 because character 0 can be selected without a purchase. Each button holds both a
    // price and an owned label with one of them switched off, so the lookup has to find inactive
    // objects too.
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(IsCharacterOwned(k));
        const auto button = Widget("CharacterButton" + std::to_string(k));
        EXPECT_TRUE(FindNamed(*button, "Price")->activeSelf());
        EXPECT_FALSE(FindNamed(*button, "Owned")->activeSelf());
    }
    EXPECT_FALSE(Visible("PreviousButton"));
    EXPECT_TRUE(Visible("NextButton"));
}

TEST_F(CharacterScreenTest, BuyingWithExactlyThePriceLeavesNothingOwnsAndSelectsIt) {
    Open(Price(2));
    // The carousel opens at character 0, so two presses reach character 2.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(Press("NextButton"));
    EXPECT_EQ(ModelsShown(), "0010");
    ASSERT_TRUE(Visible("BuyCharacterButton"));
    EXPECT_EQ(Words("BuyCharacterButton"), "Buy " + std::to_string(Price(2)));
    EXPECT_FALSE(Visible("CharacterEarnCoinsButton")) << "enough coins";
    EXPECT_EQ(Words("Perk"), "Higher jump");
    ASSERT_TRUE(Press("BuyCharacterButton"));
    // The first press only asks for confirmation, which is why the balance is still the full price
    // on the next check and falls to nought only after Yes.
    ASSERT_TRUE(Visible("CharacterConfirm")) << "dear: asked once";
    EXPECT_EQ(stats().CoinsCount(), Price(2));
    ASSERT_TRUE(Press("CharacterConfirmYesButton"));
    EXPECT_EQ(stats().CoinsCount(), 0);
    // Ownership is saved under "Purchase" and the character's number, apart from the selection,
    // which the purchase changes as well.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Purchase2"), 1);
    EXPECT_EQ(stats().PlayerSelect(), 2);
    EXPECT_FALSE(FindNamed(*Widget("CharacterButton2"), "Price")->activeSelf());
    EXPECT_TRUE(FindNamed(*Widget("CharacterButton2"), "Owned")->activeSelf());
    EXPECT_TRUE(Visible("SelectButton"));
    EXPECT_EQ(Words("SelectButton"), "\u2714 Running");
}

// However a character is reached, one not owned offers "Buy" with its price, never Select.
TEST_F(CharacterScreenTest, AnUnownedCharacterAlwaysOffersBuyWithItsPrice) {
    SetCharacterOwned(2);
    // The balance has to cover the unowned characters visited below; with too little the button
    // would read "Need" and an amount instead of "Buy" and the price.
    Open(Price(3) + 5);
    struct Case {
        const char* press;
        int shows;
        bool owned;
    };
    // Mixes direct jumps with an arrow and alternates owned with unowned characters, so a button
    // left over from the previous character would show up.
    const std::vector<Case> steps{{"CharacterButton3", 3, false}, {"CharacterButton2", 2, true},
                                  {"CharacterButton1", 1, false}, {"CharacterButton0", 0, true},
                                  {"NextButton", 1, false},       {"CharacterButton3", 3, false}};
    for (const Case& step : steps) {
        SCOPED_TRACE(step.press);
        ASSERT_TRUE(Press(step.press));
        EXPECT_EQ(carousel()->count(), step.shows);
        EXPECT_EQ(Visible("SelectButton"), step.owned);
        EXPECT_EQ(Visible("BuyCharacterButton"), !step.owned);
        if (!step.owned) {
            EXPECT_EQ(Words("BuyCharacterButton"), "Buy " + std::to_string(Price(step.shows)));
        }
    }
}

TEST_F(CharacterScreenTest, SelectingAnOwnedCharacterChargesNothing) {
    SetCharacterOwned(1);
    SetCharacterOwned(3);
    Open(Price(3) + 5);
    struct Case {
        int browseTo;
        int selected;
    };
    // Each pick differs from the one selected before it. Character 0 comes last, so selecting it
    // is a real change back from 3 and not just the starting value.
    for (const Case& c : std::vector<Case>{{1, 1}, {3, 3}, {0, 0}}) {
        SCOPED_TRACE(c.browseTo);
        ShowCharacter(c.browseTo);
        ASSERT_TRUE(Press("SelectButton"));
        EXPECT_EQ(stats().PlayerSelect(), c.selected);
        EXPECT_EQ(stats().CoinsCount(), Price(3) + 5);
    }
}

TEST_F(CharacterScreenTest, TooFewCoinsGreyTheBuyButtonAndTheOfferBesideItPaysTwoHundred) {
    SetCharacterOwned(1);
    // The selected character differs from the one browsed to, so the later checks can tell that
    // browsing and opening the offer leave the selection alone.
    stats().SetPlayerSelect(1);
    // One coin short is the tightest case: the button must refuse the press and say "Need 1 more".
    Open(Price(3) - 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press("NextButton"));
    EXPECT_FALSE(Press("BuyCharacterButton")) << "greyed";
    EXPECT_EQ(Words("BuyCharacterButton"), "Need 1 more");
    ExpectReadable(ui, carousel()->gameObject());
    ASSERT_TRUE(Press("CharacterEarnCoinsButton"));
    EXPECT_TRUE(Visible("CharacterVideoOffer"));
    // The models are hidden while the offer is open. Opening it pays nothing, selects nothing and
    // buys nothing, as the next three checks confirm.
    EXPECT_EQ(ModelsShown(), "0000");
    EXPECT_EQ(stats().PlayerSelect(), 1);
    EXPECT_EQ(stats().CoinsCount(), Price(3) - 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Purchase3"), 0);

    WatchTheVideo();
    EXPECT_EQ(ModelsShown(), "0001") << "the model comes back with the reward";
    RunSeconds(1.5);
    // One short of the price plus the reward of 200 is the price plus 199, so 199 coins are left
    // after the purchase below.
    EXPECT_EQ(stats().CoinsCount(), Price(3) + 199);
    EXPECT_EQ(Words("CharacterCoinsText"), std::to_string(Price(3) + 199));
    EXPECT_FALSE(Visible("CharacterVideoOffer"));
    EXPECT_EQ(Words("BuyCharacterButton"), "Buy " + std::to_string(Price(3))) << "paid for now";
    EXPECT_FALSE(Visible("CharacterEarnCoinsButton"));
    ASSERT_TRUE(Press("BuyCharacterButton"));
    ASSERT_TRUE(Press("CharacterConfirmYesButton"));
    EXPECT_EQ(stats().PlayerSelect(), 3);
    EXPECT_EQ(stats().CoinsCount(), 199);
}

TEST_F(CharacterScreenTest, ClosingThePopupBringsTheModelBack) {
    Open(0);
    ASSERT_TRUE(Press("NextButton"));
    ASSERT_TRUE(Press("CharacterEarnCoinsButton"));
    ASSERT_EQ(ModelsShown(), "0000");
    ASSERT_TRUE(Press("CharacterCloseButton"));
    // Character 1 was on show before the popup, so that model must return and not the first one.
    EXPECT_EQ(ModelsShown(), "0100");
}

TEST_F(CharacterScreenTest, TheArrowsStopAtBothEndsAndHideThere) {
    Open(0);
    struct Step {
        const char* button;
        int shows;
        bool left, right;
    };
    // Each row gives the button, the character then on show, and whether the left and right arrows
    // are visible. The repeated rows press past an end: Next at 3 stays at 3, Previous at 0 stays
    // at 0.
    const std::vector<Step> steps{{"PreviousButton", 0, false, true}, {"NextButton", 1, true, true},
                                  {"NextButton", 2, true, true},      {"NextButton", 3, true, false},
                                  {"NextButton", 3, true, false},     {"PreviousButton", 2, true, true},
                                  {"PreviousButton", 1, true, true},  {"PreviousButton", 0, false, true},
                                  {"PreviousButton", 0, false, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.button) + " to " + std::to_string(step.shows));
        // A hidden arrow takes no press; the carousel's own handler still must stay put.
        if (!Press(step.button)) carousel()->OnButtonPress(step.button == std::string("NextButton") ? "Next" : "Previous");
        RunFrames(1);
        EXPECT_EQ(carousel()->count(), step.shows);
        EXPECT_EQ(ModelsShown()[static_cast<std::size_t>(step.shows)], '1');
        EXPECT_EQ(Visible("PreviousButton"), step.left);
        EXPECT_EQ(Visible("NextButton"), step.right);
    }
}

TEST_F(CharacterScreenTest, TheStageTriggerShowsTheCharacterWhoseObjectItMeets) {
    Open(0);
    const auto sensor = FindNamed(*carousel()->stage, "CharacterSensor");
    ASSERT_TRUE(sensor);
    engine::GameObject& visitor = engine.CreateObject("Visitor");
    // The tag counts characters from 1 while the carousel counts from 0, so "Char3" must bring up
    // character 2.
    visitor.SetTag("Char3");
    visitor.AddComponent<engine::BoxCollider>().SetTrigger(true);
    visitor.transform().SetPosition(sensor->transform().position());
    // The visitor is placed right on the sensor; the frames give physics time to notice the
    // overlap and the carousel time to react.
    RunFrames(3);
    EXPECT_EQ(carousel()->count(), 2);
    EXPECT_EQ(ModelsShown(), "0010");
}

TEST_F(CharacterScreenTest, EachCharacterStandsWholeOnTheStageBetweenThePanels) {
    Open(0);
    for (int character = 0; character < kCharacterCount; ++character) {
        ShowCharacter(character);
        for (const float banner : {0.0f, content::HouseAdPresenter::kBannerShare}) {
            // The band is reserved before the layout runs, so the panels are placed with the
            // banner's share already taken. Both the bare screen and the one with a banner must
            // leave the character clear.
            ui.ReserveBand(0.0f, banner);
            for (const glm::vec2 screen : kPhoneScreens) {
                SCOPED_TRACE("character " + std::to_string(character) + ", banner " + std::to_string(banner) + ", " +
                             std::to_string(static_cast<int>(screen.x)));
                ui.Layout(screen);
                const engine::UiRect stage = StageOnScreen(screen);
                const engine::GameObject& screenRoot = carousel()->gameObject();
                EXPECT_LE(stage.max.y, ShownRect(screenRoot, "TopPanel").min.y) << "the head shows";
                EXPECT_GE(stage.min.y, ShownRect(screenRoot, "BottomPanel").max.y) << "the feet and the stage show";
                EXPECT_GE(stage.min.y, ShownRect(screenRoot, "PerkCard").max.y);
                EXPECT_LE(stage.max.x, ShownRect(screenRoot, "NextButton").min.x);
            }
        }
    }
    // Gives the band back after the last banner case.
    ui.ReserveBand(0.0f, 0.0f);
}

TEST_F(CharacterScreenTest, TheNameAndPerkAreCentredUnderTheModelClearOfTheBadge) {
    // Indexed by character. The first has no badge, so its null entry skips the check for overlap.
    const char* const badges[] = {nullptr, "Coins2xBadge", "HighJumpBadge", "Score3xBadge"};
    Open(0);
    const engine::GameObject& card = *Widget("PerkCard");
    for (int character = 0; character < kCharacterCount; ++character) {
        SCOPED_TRACE(character);
        ShowCharacter(character);
        ui.Layout({1080.0f, 1920.0f});
        const float middle = card.GetComponent<engine::RectTransform>()->rect().PointAt(glm::vec2(0.5f)).x;
        for (const char* words : {"Name", "Perk"}) {
            // Compares the centre of the words as shown with the centre of the card, allowing one
            // unit for rounding.
            EXPECT_NEAR(ShownRect(card, words).PointAt(glm::vec2(0.5f)).x, middle, 1.0f) << words;
        }
        if (const char* badge = badges[character]) ExpectApart(ui, card, {"Name", "Perk", badge});
        ExpectReadable(ui, card, false);
    }
}

TEST_F(CharacterScreenTest, OpeningTheScreenSendsItsEventAndStartsAtTheFirstCharacter) {
    Open(0);
    ASSERT_TRUE(Press("NextButton"));
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_TRUE(Press("CharactersButton"));
    // The screen was left on character 1, so 0 here shows that reopening starts over instead of
    // resuming.
    EXPECT_EQ(carousel()->count(), 0);
    EXPECT_EQ(ModelsShown(), "1000");
    const auto& names = analytics.names();
    // Two openings give exactly two events, so neither browsing nor going back may send another.
    EXPECT_EQ(std::count(names.begin(), names.end(), "CharacterSelection"), 2);
}

// Choosing or buying a character makes it cheer on the stage for a moment; then it idles.
TEST_F(CharacterScreenTest, TheCharacterChosenOrBoughtCheersThenStandsAtRest) {
    SetCharacterOwned(1);
    Open(Price(2) + 5);
    // Character 1 is already owned and needs one press, while character 2 must be bought and
    // confirmed. The cheer is checked only after the last press of each.
    const struct {
        const char* how;
        int character;
        std::vector<const char*> presses;
    } cases[] = {{"chosen", 1, {"SelectButton"}}, {"bought", 2, {"BuyCharacterButton", "CharacterConfirmYesButton"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ShowCharacter(c.character);
        engine::Animation& clips = *carousel()->playerSelect.at(static_cast<std::size_t>(c.character))->GetComponent<engine::Animation>();
        EXPECT_TRUE(clips.IsPlaying("Idle"));
        for (const char* press : c.presses) ASSERT_TRUE(Press(press));
        EXPECT_TRUE(clips.IsPlaying("Cheer"));
        // Long enough for the cheer to end and the idle clip to take over again.
        RunSeconds(1.3);
        EXPECT_TRUE(clips.IsPlaying("Idle"));
    }
}

}  // namespace
