/*
 * Builds two popup screens as templates: the end of a run, with its save-me offer, final panel,
 * video offers, rating request and loading cover, and the celebration of a new best score. Each
 * template puts a menu component on the root, then builders add the widgets, store them in the
 * menu's fields and bind the buttons to its methods. Apart from looping tweens there is no
 * behaviour here; the menus decide what is shown. The cards of the first screen sit in overlays
 * that start hidden and lie over one another in the order they are built.
 */
#include "content/screens/GameOverScreen.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/models/Characters.h"
#include "content/screens/LoadingOverlay.h"
#include "content/screens/Panels.h"
#include "content/screens/ShopWidgets.h"
#include "content/screens/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Transitions.h"
#include "game/screens/run/GameOverPannel.h"
#include "game/screens/run/HighScorePanelScript.h"
#include "game/services/VideoButton.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec2 kCardSize{920.0f, 1480.0f};
constexpr glm::vec2 kFinalCardSize{920.0f, 1400.0f};
constexpr glm::vec2 kSmallCardSize{880.0f, 760.0f};
constexpr glm::vec2 kRowSize{700.0f, 120.0f};
constexpr float kRingSide = 300.0f;

constexpr glm::vec4 kTray = Rgb(0x23306B, 0.9f);
constexpr glm::vec4 kGold = Rgb(0xFFC83D);
constexpr glm::vec4 kGoldRim = Rgb(0xD18E00);
constexpr glm::vec4 kRingTrack = Rgb(0x23306B, 0.15f);
constexpr glm::vec4 kAlert = Rgb(0xFF6B6B);
constexpr glm::vec4 kStar = Rgb(0xFFB703);

// A dark pill `down` below the top of `card`: a caption at its left, a number at its right,
// a coin before the number when it counts coins.
engine::Text& AddRow(GameObject& card, const std::string& name, const std::string& caption, float down, bool coins) {
    // `down` runs to the row's top edge while the box is placed by its centre, hence the extra
    // half height: down = 580 puts the centre 640 below the card's top. Rows are 120 high, so
    // their offsets must differ by at least that.
    GameObject& row = Placed(card, name, {{0.5f, 1.0f}, kRowSize, {0.0f, -down - kRowSize.y * 0.5f}});
    Round(row, kTray);
    // A row is only there to be read, so its pill does not take presses.
    row.GetComponent<engine::Image>()->raycastTarget = false;
    // The boxes of caption and number share the middle fifth of the row, from 0.4 to 0.6 of its
    // width. They are aligned to opposite ends, so a caption has to be short enough to leave room
    // for a long number.
    engine::Text& words =
        Write(Stretched(row, "Caption", {0.0f, 0.0f}, {0.6f, 1.0f}, {40.0f, 0.0f}, {0.0f, 0.0f}), caption, 52, kWhite);
    words.alignment = engine::TextAnchor::MiddleLeft;
    const float numberEnd = coins ? -140.0f : -40.0f;  // room for the coin at the right end
    engine::Text& number =
        Write(Stretched(row, name + "Text", {0.4f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {numberEnd, 0.0f}), "0", 60, kGold);
    number.alignment = engine::TextAnchor::MiddleRight;
    if (coins) {
        // The 72 wide coin is centred 76 from the right end and so covers 40 to 112; the number
        // stops at 140, which leaves 28 between them.
        GameObject& coin = Disc(row, "Coin", {{1.0f, 0.5f}, glm::vec2(72.0f), {-40.0f - 36.0f, 0.0f}}, kGoldRim);
        Disc(coin, "Face", {{0.5f, 0.5f}, glm::vec2(52.0f)}, kGold);
    }
    return number;
}

// Puts a to-and-fro tween on a widget: its anchored position moves `by` and back, for ever.
void Sway(GameObject& widget, glm::vec2 from, glm::vec2 by, float seconds) {
    auto& sway = widget.AddComponent<engine::MoveTransition>();
    // `from` should be the position the widget was placed at, since the tween sets out from there;
    // any other value would make the widget jump when it starts.
    sway.from = from;
    sway.to = from + by;
    sway.duration = seconds;
    sway.ease = engine::Ease::QuadInOut;
    sway.loop = engine::TweenLoop::PingPong;
    sway.PlayForward();
}

enum class Pose { Standing, Cheering };

// A flat picture of a character in its outfit colours: legs, body, arms with hands, a head
// with hair, eyes and a smile. Cheering, both arms are up and wave, and the whole figure hops.
GameObject& CharacterPicture(GameObject& parent, int character, const Box& box, Pose pose) {
    // Every part is a fraction of the box's width or height, so the same drawing serves the 200 by
    // 280 figure on the final panel and the 260 by 400 one on the high score screen, where the hop
    // comes to 0.06 * 400 = 24 units.
    const CharacterColours colours = ColoursOf(character);
    const float w = box.size.x;
    const float h = box.size.y;
    const bool cheering = pose == Pose::Cheering;
    GameObject& picture = Placed(parent, "Character" + std::to_string(character), box);
    if (cheering) Sway(picture, box.position, {0.0f, 0.06f * h}, 0.3f);
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec2 at = cheering ? glm::vec2(side * 0.38f * w, 0.6f * h) : glm::vec2(side * 0.34f * w, 0.44f * h);
        GameObject& arm = Disc(picture, side < 0 ? "ArmL" : "ArmR", {{0.5f, 0.0f}, {0.15f * w, 0.32f * h}, at}, Rgb(colours.top));
        // The hand is a child of the arm and moves with it. It sits at the arm's upper end when
        // cheering and at the lower end when standing.
        Disc(arm, "Hand", {{0.5f, cheering ? 1.0f : 0.0f}, glm::vec2(0.17f * w), {0.0f, 0.0f}}, Rgb(colours.skin));
        // The two arms wave out of step.
        if (cheering) Sway(arm, at, {side * 0.04f * w, side * 0.03f * h}, 0.22f);
    }
    Disc(picture, "Legs", {{0.5f, 0.0f}, {w * 0.42f, h * 0.36f}, {0.0f, h * 0.18f}}, Rgb(colours.legs));
    Disc(picture, "Body", {{0.5f, 0.0f}, {w * 0.62f, h * 0.36f}, {0.0f, h * 0.46f}}, Rgb(colours.top));
    // Made before the head so that the head is drawn over it. The hair reaches 0.03w above the box
    // and the head begins 0.06w below the box's top, which leaves a fringe 0.09w high.
    Disc(picture, "Hair", {{0.5f, 1.0f}, {w * 0.5f, w * 0.5f}, {0.0f, -w * 0.22f}}, Rgb(colours.hair));
    GameObject& head = Disc(picture, "Head", {{0.5f, 1.0f}, {w * 0.42f, w * 0.42f}, {0.0f, -w * 0.27f}}, Rgb(colours.skin));
    for (const float side : {-1.0f, 1.0f}) {
        Disc(head, "Eye", {{0.5f, 0.5f}, {0.07f * w, 0.09f * w}, {side * 0.08f * w, 0.02f * w}}, Rgb(0x1B1B2F));
    }
    Disc(head, "Smile", {{0.5f, 0.5f}, {0.14f * w, cheering ? 0.08f * w : 0.04f * w}, {0.0f, -0.09f * w}}, Rgb(0xB5485B));
    return picture;
}

// Makes one hidden picture for each character, with the character's number as its index in the
// list. They all share one box, so no more than one should be active at a time.
std::vector<Ref<GameObject>> CharacterPictures(GameObject& parent, const Box& box, Pose pose) {
    std::vector<Ref<GameObject>> pictures;
    for (int i = 0; i < kCharacterCount; ++i) {
        GameObject& picture = CharacterPicture(parent, i, box, pose);
        picture.SetActive(false);
        pictures.emplace_back(picture);
    }
    return pictures;
}

// A card over its own dimmed backdrop, hidden until the screen shows it.
GameObject& Overlay(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size) {
    GameObject& overlay = Stretched(root, name, {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& card = PopupCard(overlay, title, size);
    // Callers get the card to fill, but the object to show and hide is the overlay around it, so
    // that the backdrop comes and goes with the card.
    overlay.SetActive(false);
    return card;
}

// The save-me offer: a countdown ring around the seconds left, the price and the balance.
void BuildSaveMe(GameObject& root, GameOverPannel& screen) {
    GameObject& card = Overlay(root, "SaveMe", "Save Me!", kCardSize);
    // Climbs from the card back to the overlay that Overlay switched off; this needs the card to
    // stay a direct child of it.
    screen.saveMePanel = card.transform().parent()->gameObject();
    // The button handlers run long after this function has returned, so each keeps its own copy of
    // this Ref.
    const Ref<GameOverPannel> menu(screen);

    // Track, ring and timer share this box and so stay concentric. It covers 230 to 530 below the
    // card's top, clear of the first row at 580.
    const Box ring{{0.5f, 1.0f}, glm::vec2(kRingSide), {0.0f, -230.0f - kRingSide * 0.5f}};
    Disc(card, "RingTrack", ring, kRingTrack);
    GameObject& shrinking = Disc(card, "Ring", ring, kPlayLook.face);
    // A 256 wide disc in the card's colour hides the middle of the ring's disc and leaves a band
    // (300 - 256) / 2 = 22 thick.
    Disc(shrinking, "Inside", {{0.5f, 0.5f}, glm::vec2(kRingSide - 44.0f)}, kCardCream);
    screen.countdownRing = shrinking;
    screen.timerText = Write(Placed(card, "Timer", ring), "5", 140, kScreenBlue);

    screen.saveCoinText = AddRow(card, "Price", "Revive for", 580.0f, true);
    screen.savemetotalCoinText = AddRow(card, "Balance", "Your coins", 720.0f, true);
    GameObject& save = AddButton(card, "SaveMeButton", "\u2665 Revive", kRunAgainLook,
                                 {{0.5f, 0.0f}, {640.0f, 170.0f}, {0.0f, 460.0f}}, 56, [menu] { menu->SaveCallBack(); });
    screen.saveMeButton = save.GetComponent<engine::Button>();
    screen.saveMeLabel = ButtonLabel(save);
    // The argument tells the two rewards apart: 0 here for the revive, 1 on the final panel for
    // the double coins.
    AddButton(card, "ReviveVideoButton", "\u25B6 Free revive", kMenuLook, {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 270.0f}},
              56, [menu] { menu->RewardedBtnClick(0); });
    AddButton(card, "SaveMeNoThanksButton", "No thanks", kBackLook, {{0.5f, 0.0f}, {440.0f, 140.0f}, {0.0f, 100.0f}}, 48,
              [menu] { menu->SaveMeNoThanks(); });

    // Added last so that it is drawn over the Balance row, whose lower part it overlaps: the
    // notice spans 570 to 710 above the card's foot, the row 640 to 760. It still clears the
    // Revive button, which ends at 545.
    GameObject& notice = Placed(card, "NotEnoughCoins", {{0.5f, 0.0f}, {760.0f, 140.0f}, {0.0f, 640.0f}});
    Round(notice, kAlert);
    Write(Stretched(notice, "Message", {0.0f, 0.0f}, {1.0f, 1.0f}), "Not enough coins!", 56, kWhite);
    notice.SetActive(false);
    screen.notEnoughCoin = notice;
}

// The final panel: the run's score and coins, the best score, the replay of the run, double
// coins, restart, home.
void BuildFinal(GameObject& root, GameOverPannel& screen) {
    GameObject& card = Overlay(root, "Final", "Game Over", kFinalCardSize);
    screen.gameOverPanel = card.transform().parent()->gameObject();
    const Ref<GameOverPannel> menu(screen);
    // The figure takes up 200 to 480 below the card's top. The rows follow at 500, 635 and 770,
    // which leaves 15 between them.
    screen.characterFigures = CharacterPictures(card, {{0.5f, 1.0f}, {200.0f, 280.0f}, {0.0f, -340.0f}}, Pose::Standing);
    screen.scoreText = AddRow(card, "Score", "Score", 500.0f, false);
    screen.coinText = AddRow(card, "Coins", "Coins", 635.0f, true);
    screen.bestText = AddRow(card, "Best", "Best", 770.0f, false);

    // Heights here are tight. Above the card's foot, this button spans 245 to 395 and the replay
    // button 404 to 500, while the Best row ends at 1400 - 890 = 510. Making one of them taller
    // means moving the others.
    GameObject& twice = AddButton(card, "DoubleCoinsButton", "\u25B6 2x Coins", kPlayLook,
                                  {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 320.0f}}, 56, [menu] { menu->RewardedBtnClick(1); });
    screen.Coin2XBtn = twice;
    screen.doubleCoins = twice.GetComponent<engine::Button>();
    AddButton(card, "WatchLastRunButton", "\u25B6 Watch last run", kMenuLook, {{0.5f, 0.0f}, {560.0f, 96.0f}, {0.0f, 452.0f}},
              44, [menu] { menu->WatchLastRun(); });
    // Restart and Home are anchored to opposite corners. On the 920 wide card they cover 50 to 430
    // and 490 to 870, so 60 stays free between them.
    AddButton(card, "GameOverRestartButton", "\u21BB Restart", kRunAgainLook, {{0.0f, 0.0f}, {380.0f, 150.0f}, {240.0f, 110.0f}},
              52, [menu] { menu->ReStart(); });
    AddButton(card, "GameOverHomeButton", "\u2302 Home", kBackLook, {{1.0f, 0.0f}, {380.0f, 150.0f}, {-240.0f, 110.0f}}, 52,
              [menu] { menu->HomeCallBack(); });
}

// A video offer: its words, a watch button and a close button.
GameObject& BuildVideoOffer(GameObject& root, const std::string& name, const std::string& title, const std::string& words,
                            std::function<void()> watch, const Ref<GameOverPannel>& menu) {
    GameObject& card = Overlay(root, name, title, kSmallCardSize);
    Write(Stretched(card, "Words", {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -360.0f}, {-50.0f, -200.0f}), words, 48, kScreenBlue);
    // Button names are built from the offer's name, as in "ReviveVideoWatchButton", so two offers
    // on one root need different names to be told apart.
    AddButton(card, name + "WatchButton", "\u25B6 Watch video", kPlayLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 270.0f}},
              56, std::move(watch))
        .AddComponent<VideoButton>();
    // Both offers close through the same handler, which gets no argument to say which of them was
    // open.
    AddButton(card, name + "CloseButton", "\u2715 No thanks", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 90.0f}},
              52, [menu] { menu->OnCrossClicked(); });
    return card.transform().parent()->gameObject();
}

// Same small card as the video offers, but yes and no each have a handler of their own, and the
// overlay is stored here instead of being returned.
void BuildRateUs(GameObject& root, GameOverPannel& screen) {
    GameObject& card = Overlay(root, "RateUs", "Rate Lane Dash", kSmallCardSize);
    const Ref<GameOverPannel> menu(screen);
    Write(Stretched(card, "Stars", {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -330.0f}, {-50.0f, -200.0f}),
          "\u2605\u2605\u2605\u2605\u2605", 96, kStar);
    AddButton(card, "RateUsYesButton", "\u2605 Rate us", kPlayLook, {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 270.0f}}, 56,
              [menu] { menu->rateUsYesCallBack(); });
    AddButton(card, "RateUsNoButton", "Later", kBackLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 90.0f}}, 52,
              [menu] { menu->rateUsNoCallBack(); });
    screen.rateUsPop = card.transform().parent()->gameObject();
}

// Covers everything while the next run or the menu loads; offers double coins meanwhile.
void BuildLoading(GameObject& root, GameOverPannel& screen) {
    const Ref<GameOverPannel> menu(screen);
    const LoadingOverlayParts parts = LoadingOverlay(root, "Loading", [menu] { menu->onRewarded2xClciked(); },
                                                     [menu] { menu->OnNoButtonClicked(); });
    // Hidden through the same object that is kept in the menu's Loading field; the double coins
    // offer inside it is stored separately, so the menu can switch it on its own.
    parts.loading.SetActive(false);
    screen.Loading = parts.loading;
    screen.popup2xLoading = parts.offer;
}

// A warm glow that breathes behind the score and bright sparks that fly out from it and back.
void AddBurst(GameObject& parent, glm::vec2 centre) {
    constexpr int kSparks = 12;
    constexpr float kReach = 230.0f;
    constexpr glm::vec4 kSparkColours[] = {kGold, kPlayLook.face, Rgb(0xFF7AC8), Rgb(0x2EC4B6)};
    GameObject& glow = Disc(parent, "Glow", {{0.5f, 0.5f}, glm::vec2(380.0f), centre}, Rgb(0xFFC83D, 0.35f));
    auto& breathe = glow.AddComponent<engine::ScaleTransition>();
    breathe.from = glm::vec3(0.85f);
    breathe.to = glm::vec3(1.1f);
    breathe.duration = 0.6f;
    breathe.loop = engine::TweenLoop::PingPong;
    breathe.PlayForward();
    for (int i = 0; i < kSparks; ++i) {
        // Spreads the sparks evenly round the circle, 30 degrees apart: spark 0 flies to 230 right
        // of the centre, spark 3 to 230 above it. All share one duration, so they move out and
        // back as a ring. With four colours and two sizes in turn, a colour always comes in the
        // same size.
        const float angle = static_cast<float>(i) * glm::two_pi<float>() / kSparks;
        GameObject& spark = Disc(parent, "Spark" + std::to_string(i), {{0.5f, 0.5f}, glm::vec2(i % 2 ? 36.0f : 52.0f), centre},
                                 kSparkColours[i % 4]);
        auto& fly = spark.AddComponent<engine::MoveTransition>();
        fly.from = centre;
        fly.to = centre + kReach * glm::vec2(std::cos(angle), std::sin(angle));
        fly.duration = 0.9f;
        fly.ease = engine::Ease::QuadOut;
        fly.loop = engine::TweenLoop::PingPong;
        fly.PlayForward();
    }
}

// The root of a popup screen on the interface layer, with its menu of `state`.
template <class Menu>
Menu& PopupRoot(GameObject& root, ScreenState state) {
    // Works for a Menu type that has `state` and `isPopup`. The state passed in must be the one
    // whose name the template carries, or the screen and its menu would disagree about which
    // screen this is.
    root.SetLayer(kInterfaceLayer);
    auto& menu = root.AddComponent<Menu>();
    menu.state = state;
    menu.isPopup = true;
    return menu;
}

}  // namespace

engine::Template GameOverPannelScreen() {
    return {std::string(ToString(ScreenState::GameOver)), [](GameObject& root) {
                // The menu has to exist before the builders run, as they write their widgets into
                // its fields and bind their buttons to it.
                auto& screen = PopupRoot<GameOverPannel>(root, ScreenState::GameOver);
                const Ref<GameOverPannel> menu(screen);
                BuildSaveMe(root, screen);
                BuildFinal(root, screen);
                screen.revivepopups = BuildVideoOffer(root, "ReviveVideo", "Free Revive",
                                                      "Watch a short video and\nkeep running", [menu] {
                                                          menu->OnRewardedVideoShowAd();
                                                      }, menu);
                screen.rewardedpopups = BuildVideoOffer(root, "DoubleCoinsVideo", "Double Coins",
                                                        "Watch a short video and\ndouble this run's coins", [menu] {
                                                            menu->ShowRewardedVideoFinally();
                                                        }, menu);
                BuildRateUs(root, screen);
                screen.confirm = AddPurchaseConfirm(root, "Revive");
                screen.confirm->stopsTime = true;
                // Comes last so that the loading cover lies over every other overlay on this
                // screen.
                BuildLoading(root, screen);
            }};
}

engine::Template HighScoreScreen() {
    return {std::string(ToString(ScreenState::HighScorePanel)), [](GameObject& root) {
                auto& panel = PopupRoot<HighScorePanelScript>(root, ScreenState::HighScorePanel);
                GameObject& card = PopupCard(root, "New Best Score!", kCardSize);
                // Centred on the same point as the BestScore text below, and added before it so
                // that the number is drawn on top. Move the two together.
                AddBurst(card, {180.0f, 60.0f});
                panel.bestScoreCharacters =
                    CharacterPictures(card, {{0.5f, 0.5f}, {260.0f, 400.0f}, {-220.0f, 60.0f}}, Pose::Cheering);
                // The figures already hop through the move tween that CharacterPicture gave them.
                // This one changes only their scale, so the two run side by side without fighting
                // over a value.
                for (const Ref<GameObject>& picture : panel.bestScoreCharacters) {
                    auto& bounce = picture->AddComponent<engine::ScaleTransition>();
                    bounce.from = glm::vec3(1.0f);
                    bounce.to = glm::vec3(1.08f);
                    bounce.duration = 0.5f;
                    bounce.loop = engine::TweenLoop::PingPong;
                    bounce.PlayForward();
                }
                // The number's box covers -50 to 410 across from the card's middle and the figure
                // -350 to -90, so they stay 40 apart before the figure swells.
                panel.bestScoreShow =
                    Write(Placed(card, "BestScore", {{0.5f, 0.5f}, {460.0f, 200.0f}, {180.0f, 60.0f}}), "0", 120, kPlayLook.lip);
                Write(Placed(card, "Caption", {{0.5f, 0.0f}, {800.0f, 120.0f}, {0.0f, 220.0f}}), "Your best run ever!", 56,
                      kScreenBlue);
            }};
}

}  // namespace content
