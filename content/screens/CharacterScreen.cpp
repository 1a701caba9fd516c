/*
 * Builds the screen where a character is viewed, bought and chosen. The template's function puts
 * two components on the root: CharacterSelection, which serves navigation and the direct character
 * buttons, and Character_Selection, the carousel, which serves previous, next, select, buy and the
 * coin offers. The helpers lay out a stage of models in front of the camera and panels around it,
 * and store what they make in the carousel's fields. One character index links texts, models,
 * buttons and prices, with the free character at 0.
 */
#include "content/screens/CharacterScreen.h"

#include <array>
#include <cstddef>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/data/DataTables.h"
#include "content/models/Characters.h"
#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "content/screens/ShopWidgets.h"
#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameState.h"
#include "game/screens/menus/CharacterSelection.h"
#include "game/screens/menus/CharacterSelectionTrigger.h"
#include "game/screens/menus/Character_Selection.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;
using namespace engine::Meshes;

constexpr float kMargin = 40.0f;
// Where the stage stands in front of the camera: the models, feet and stage included, fit
// the clear band between the panels, also when a banner pushes the lower panel up. The
// camera looks up at that height, so the stage leans its top towards the camera to show it.
constexpr glm::vec3 kStageOffset{0.0f, 1.38f, 13.5f};
constexpr float kStageLeanDegrees = -15.0f;
// The figures stand larger than in a run, so their faces and outfits read on the stage.
constexpr float kModelScale = 1.15f;

constexpr glm::vec4 kPanel = Rgb(0x23306B);
constexpr glm::vec4 kPerkTray = Rgb(0xFFF8EC);

// What the screen shows for one character. The colour is used both for its button and for its
// badge.
struct Character {
    const char* name;
    const char* perk;
    const char* badge;
    glm::vec4 colour;
};

// The order must match the index given to BuildRunnerModel, since names, perks and models are
// paired by position alone. The first entry has an empty badge because AddPerkCard makes badges
// only for entries 1 to 3.
constexpr std::array<Character, kCharacterCount> kCharacters{{
    {kCharacterNames[0], "A steady runner", "", Rgb(0x6A7BE0)},
    {kCharacterNames[1], "Coins x2", "2x", Rgb(0xF2A900)},
    {kCharacterNames[2], "Higher jump", "\u2191", Rgb(0x4CC35A)},
    {kCharacterNames[3], "Score x3", "3x", Rgb(0x3A86FF)},
}};

// A round stage with a wall behind it, as children of the camera, so it fills the view
// wherever the camera stands. The trigger in its middle meets the model on show.
GameObject& BuildStage(GameObject& root, Character_Selection& carousel) {
    // Without a main camera the stage is created with no parent, and its offset then counts from
    // the world's origin instead of from the view.
    engine::Camera* camera = engine::Camera::main().get();
    GameObject& stage = root.engine().CreateObject("CharacterStage", camera ? &camera->transform() : nullptr);
    stage.transform().SetLocalPosition(kStageOffset);
    stage.transform().SetLocalRotation(glm::angleAxis(glm::radians(kStageLeanDegrees), glm::vec3(1.0f, 0.0f, 0.0f)));
    Shape(stage, "Wall", Quad(), SharedMaterial("stage.wall", Rgb(0x2E3D8F), false), {0.0f, 3.0f, 9.0f}, {60.0f, 40.0f, 1.0f});
    Shape(stage, "Stage", Cylinder(32), SharedMaterial("stage.top", Rgb(0xFFD166)), {0.0f, -0.15f, 0.0f}, {4.2f, 0.3f, 4.2f});
    Shape(stage, "StageRim", Cylinder(32), SharedMaterial("stage.rim", Rgb(0xC96F08)), {0.0f, -0.4f, 0.0f}, {4.6f, 0.3f, 4.6f});

    for (int k = 0; k < kCharacterCount; ++k) {
        // All models are placed on the same spot in the middle of the stage, and the carousel
        // receives them by index.
        GameObject& model = Joint(stage, "Character", glm::vec3(0.0f)).gameObject();
        // The models face along the track, away from a camera behind them, so half a turn brings
        // their faces to the viewer.
        model.transform().SetLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        model.transform().SetLocalScale(glm::vec3(kModelScale));
        // Tags count from 1 while the index counts from 0: model 0 is Char1 and model 3 is Char4.
        model.SetTag("Char" + std::to_string(k + 1));
        BuildRunnerModel(model, k);
        auto& body = model.AddComponent<engine::BoxCollider>();
        // The box is 2 high with its centre at 1, so it reaches from the feet to y 2, measured
        // before the model's scale.
        body.SetCenter({0.0f, 1.0f, 0.0f});
        body.SetSize({1.0f, 2.0f, 1.0f});
        body.SetTrigger(true);
        // A model without an Animation component is accepted and simply stays in its built pose.
        if (const auto clips = model.GetComponent<engine::Animation>()) clips->Play("Idle");
        carousel.playerSelect.at(static_cast<std::size_t>(k)) = model;
    }
    GameObject& sensor = Joint(stage, "CharacterSensor", {0.0f, 1.0f, 0.0f}).gameObject();
    auto& zone = sensor.AddComponent<engine::BoxCollider>();
    // Much smaller than a model's box and centred at the same height, so a model has to be near
    // the middle of the stage to touch it. Before scaling, the half widths of 0.5 and 0.25 make
    // them meet within 0.75 units sideways.
    zone.SetSize({0.5f, 0.5f, 0.5f});
    zone.SetTrigger(true);
    sensor.AddComponent<engine::Rigidbody>();
    sensor.AddComponent<CharacterSelectionTrigger>().cs = carousel;
    // The stage hangs from the camera and not from the screen's root, so switching the root off
    // does not hide it. The returned reference, kept in carousel.stage, is the handle for that.
    return stage;
}

GameObject& Badge(GameObject& parent, const std::string& name, const Character& character) {
    GameObject& badge = Placed(parent, name, {{0.0f, 0.5f}, glm::vec2(110.0f), {80.0f, 0.0f}});
    Round(badge, character.colour);
    // The badge is only for show, so it is kept from catching taps. Round has to come first, as
    // the Image is looked up here without a test.
    badge.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(badge, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), character.badge, 52, kWhite);
    return badge;
}

// Name and perk words centred under the model, the perk's badge at the card's left.
void AddPerkCard(GameObject& root, Character_Selection& carousel) {
    constexpr float kBesideBadge = 150.0f;  // kept free on both sides, so the words stay centred
    GameObject& card = Placed(root, "PerkCard", {{0.5f, 0.0f}, {900.0f, 210.0f}, {0.0f, 720.0f}});
    Round(card, kPerkTray);
    card.GetComponent<engine::Image>()->raycastTarget = false;
    // The three badges lie on the same spot at the card's left, so no more than one should be
    // visible at a time. The steady runner has none.
    carousel.power2xImage = Badge(card, "Coins2xBadge", kCharacters[1]);
    carousel.doubleJumpImage = Badge(card, "HighJumpBadge", kCharacters[2]);
    carousel.doubleScore = Badge(card, "Score3xBadge", kCharacters[3]);
    // The name takes the upper half of the card and the perk the lower, both left empty for the
    // carousel to fill. The badge, 110 wide around x 80, ends at 135, so words that begin at 150
    // clear it.
    carousel.nameText = Write(Stretched(card, "Name", {0.0f, 0.5f}, {1.0f, 1.0f}, {kBesideBadge, 0.0f}, {-kBesideBadge, -10.0f}),
                              "", 64, kScreenBlue);
    carousel.perkText = Write(Stretched(card, "Perk", {0.0f, 0.0f}, {1.0f, 0.5f}, {kBesideBadge, 10.0f}, {-kBesideBadge, 0.0f}),
                              "", 48, Rgb(0x5A6390));
}

// One small button per character: its name, and an owned mark or its price.
void AddCharacterRow(GameObject& root, Character_Selection& carousel, const Ref<Character_Selection>& menu) {
    const StorePrices& prices = Tables().store;
    // Pointers to the carousel's fields let the loop store each label by index. Slot 0 is null
    // because the first character is free, so the loop must leave that character before it writes
    // through them.
    std::array<Ref<GameObject>*, kCharacterCount> owned{nullptr, &carousel.selected2, &carousel.selected3, &carousel.selected4};
    std::array<Ref<GameObject>*, kCharacterCount> price{nullptr, &carousel.priceButton2, &carousel.priceButton3,
                                                         &carousel.priceButton4};
    constexpr float kWidth = 235.0f;
    for (int k = 0; k < kCharacterCount; ++k) {
        const Character& character = kCharacters.at(static_cast<std::size_t>(k));
        // Positions are button centres: 40 + 117.5 = 157.5 for the first, then 255 further for
        // each. The fourth ends at 1040, which leaves the same margin of 40 on a width of 1080.
        const float x = kMargin + kWidth * 0.5f + static_cast<float>(k) * (kWidth + 20.0f);
        // The callback copies the reference and the index, because it runs long after this loop
        // and its locals are gone.
        GameObject& button = AddButton(root, "CharacterButton" + std::to_string(k), character.name,
                                       {character.colour, character.colour * 0.75f}, {{0.0f, 0.0f}, {kWidth, 160.0f}, {x, 290.0f}},
                                       48, [menu, k] { menu->OnDesireCharacterButtonPressed(k); });
        // Moves the button's own label into the upper half, which frees the lower half for the
        // price or the owned mark.
        ButtonLabel(button).GetComponent<engine::RectTransform>()->SetStretched({0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                                                                {0.0f, -10.0f});
        // Handled before the arrays are used, since their slot 0 is null and there is no price for
        // this character.
        if (k == 0) {
            Write(Stretched(button, "Free", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 15.0f}, {0.0f, 0.0f}), "Free", 42, kWhite);
            continue;
        }
        // The mark and the price tag fill the same area and are both created here, so the carousel
        // has to show one and hide the other.
        GameObject& mark = Stretched(button, "Owned", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 15.0f}, {0.0f, 0.0f});
        Write(mark, "\u2714 Owned", 42, kWhite);
        *owned.at(static_cast<std::size_t>(k)) = mark;
        GameObject& tag = Stretched(button, "Price", {0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 15.0f}, {0.0f, 0.0f});
        CoinIcon(tag, {{0.0f, 0.5f}, glm::vec2(44.0f), {40.0f, 0.0f}});
        // Prices start at the second character, hence k - 1: character 1 costs entry 0. The
        // carousel's costs below use the same pairing.
        Write(Stretched(tag, "Amount", {0.0f, 0.0f}, {1.0f, 1.0f}, {60.0f, 0.0f}, {0.0f, 0.0f}),
              std::to_string(prices.characterPrices.at(static_cast<std::size_t>(k - 1))), 42, kWhite);
        *price.at(static_cast<std::size_t>(k)) = tag;
    }
}

}  // namespace

// Returns a name and a function, and builds nothing yet. The name comes from the screen state, so
// the two stay in step.
engine::Template CharacterSelectionScreen() {
    return {std::string(ToString(ScreenState::CharacterSelection)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& screen = root.AddComponent<CharacterSelection>();
                screen.state = ScreenState::CharacterSelection;
                // The button callbacks outlive this function, so they hold copies of these
                // references and not the local variables. Mind the two similar type names: menu is
                // the screen, cs the carousel.
                const Ref<CharacterSelection> menu = screen;
                auto& carousel = root.AddComponent<Character_Selection>();
                const Ref<Character_Selection> cs = carousel;
                const StorePrices& prices = Tables().store;
                carousel.character1Cost = prices.characterPrices[0];
                carousel.character2Cost = prices.characterPrices[1];
                carousel.character3Cost = prices.characterPrices[2];
                // The carousel's own lists are reached with at(), so adding a character without
                // enlarging them throws here instead of writing past their end.
                for (std::size_t k = 0; k < kCharacters.size(); ++k) {
                    carousel.names.at(k) = kCharacters.at(k).name;
                    carousel.perks.at(k) = kCharacters.at(k).perk;
                }
                // The carousel has to exist already, because BuildStage fills its playerSelect and
                // links the sensor to it.
                carousel.stage = BuildStage(root, carousel);

                // The middle stays clear: the stage shows through it.
                GameObject& top = Stretched(root, "TopPanel", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -400.0f}, {0.0f, 0.0f});
                Fill(top, kPanel);
                AddButton(root, "BackButton", "\u2190 Back", kBackLook,
                          {{0.0f, 1.0f}, {280.0f, 140.0f}, {180.0f, -110.0f}}, 52, [menu] { menu->BackBtnPressed(); });
                carousel.coinText = CoinPill(root, "CharacterCoins", {{1.0f, 1.0f}, {420.0f, 120.0f}, {-250.0f, -110.0f}});
                Write(Stretched(root, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {kMargin, -380.0f}, {-kMargin, -210.0f}),
                      "Characters", 84, kWhite);

                // The panel is 850 high and holds, by centre height, the perk card at 720, the
                // select or buy button at 500, the character row at 290 and the store and home
                // buttons at 110. The card reaches up to 825, so raising it means a taller panel.
                GameObject& bottom = Stretched(root, "BottomPanel", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 850.0f});
                Fill(bottom, kPanel);
                AddPerkCard(root, carousel);
                carousel.left = AddButton(root, "PreviousButton", "\u25C0", kPlayLook, {{0.0f, 0.5f}, {150.0f, 240.0f}, {115.0f, 225.0f}},
                                          90, [cs] { cs->OnButtonPress("Previous"); });
                carousel.right = AddButton(root, "NextButton", "\u25B6", kPlayLook, {{1.0f, 0.5f}, {150.0f, 240.0f}, {-115.0f, 225.0f}},
                                           90, [cs] { cs->OnButtonPress("Next"); });
                // The first character has no one before it, so the previous button starts hidden.
                carousel.left->SetActive(false);

                // Select and buy both send "Play", so the carousel decides what a press means from
                // the character on show. The two buttons overlap, which is why it keeps a
                // reference to each.
                GameObject& select = AddButton(root, "SelectButton", "Select", kRunAgainLook,
                                               {{0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 500.0f}}, 60, [cs] { cs->OnButtonPress("Play"); });
                carousel.selectText = ButtonLabel(select);
                carousel.selectBtn = select;
                // Off centre, leaving room for the offer of coins beside it.
                GameObject& buy = AddButton(root, "BuyCharacterButton", "0", kBuyLook, {{0.5f, 0.0f}, {600.0f, 170.0f}, {-100.0f, 500.0f}},
                                            52, [cs] { cs->OnButtonPress("Play"); });
                CoinIcon(buy, {{0.0f, 0.5f}, glm::vec2(80.0f), {60.0f, 5.0f}});
                // The 100 keeps the price clear of the coin, which is 80 wide around x 60 and so
                // ends at 100.
                carousel.charcCoinText = ButtonLabel(buy, 100.0f);
                AddBump(carousel.charcCoinText->gameObject());
                carousel.coinBtn = buy;
                carousel.buyButton = buy.GetComponent<engine::Button>();
                // Measured from the centre, the buy button spans -400 to 200 and this one 230 to
                // 490, so they stand side by side with a gap of 30.
                GameObject& earn = AddButton(root, "CharacterEarnCoinsButton", "\u25B6 +200", kVideoLook,
                                             {{0.5f, 0.0f}, {260.0f, 170.0f}, {360.0f, 500.0f}}, 48, [cs] { cs->OfferCoins(); });
                earn.SetActive(false);
                carousel.earnMore = earn;
                AddCharacterRow(root, carousel, cs);
                AddButton(root, "CharactersStoreButton", "\u2605 Store", kMenuLook, {{0.0f, 0.0f}, {480.0f, 150.0f}, {kMargin + 240.0f, 110.0f}},
                          52, [menu] { menu->Store(); });
                AddButton(root, "CharactersHomeButton", "\u2302 Home", kBackLook,
                          {{1.0f, 0.0f}, {480.0f, 150.0f}, {-kMargin - 240.0f, 110.0f}}, 52, [menu] { menu->Home(); });

                // The 200 here and on the earn button is plain text. If the reward changes, both
                // have to be edited by hand.
                const auto shortOfCoins = AddVideoOffer(root, "Character", "Not enough coins!",
                                                        "Watch a short video\nand get 200 coins.",
                                                        [cs] { cs->RewardedBtnClickOnNotEnoughCoins(); }, [cs] { cs->HomeBtn(); });
                // Both fields refer to the same popup, so switching one switches the other.
                carousel.notEnoughCoin = shortOfCoins.root;
                carousel.watchvideoNotEnoughCoins = shortOfCoins.root;
                carousel.characterTotalCoinsText = shortOfCoins.balance;
                carousel.confirm = AddPurchaseConfirm(root, "Character");
            }};
}

}  // namespace content
