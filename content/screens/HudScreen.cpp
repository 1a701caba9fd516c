#include "content/screens/HudScreen.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/CoinGain.h"
#include "content/screens/PauseBoard.h"
#include "content/screens/PowerUpIcons.h"
#include "content/screens/LoadingOverlay.h"
#include "content/screens/Widgets.h"
#include "content/screens/WordPanels.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Transitions.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/progress/GameStats.h"
#include "game/runner/DoubleTapScript.h"
#include "game/screens/run/HudController.h"
#include "game/screens/run/NoticeStack.h"
#include "game/tutorial/RewindReason.h"
#include "game/tutorial/TutorialManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kEdge = 40.0f;       // from the screen's edges
constexpr float kRowHeight = 120.0f;  // score, coins and the unicorn badge
constexpr float kRowGap = 20.0f;
constexpr float kIconSide = 88.0f;    // a rounded square this small is a disc
constexpr float kOpenSeconds = 0.3f;
// The unicorn badge is the third row of counters on the right.
constexpr float kUnicornBadgeBottom = kEdge + 3.0f * kRowHeight + 2.0f * kRowGap;
constexpr glm::vec2 kPowerBarSize{330.0f, 110.0f};

constexpr glm::vec4 kTray = Rgb(0x23306B, 0.78f);
constexpr glm::vec4 kTrack = Rgb(0x000000, 0.35f);
constexpr glm::vec4 kGold = Rgb(0xFFC83D);
constexpr glm::vec4 kGoldRim = Rgb(0xD18E00);
constexpr glm::vec4 kUnicornPink = Rgb(0xFF7AC8);
constexpr glm::vec4 kInk = Rgb(0x23306B);
constexpr glm::vec4 kHintTint = Rgb(0xFFFFFF, 0.85f);

// One timed power's bar: its slot from the top and its look.
struct PowerBarLook {
    const char* name;
    PowerIcon icon;
    glm::vec4 colour;
};
// By the HUD's bar index; index 1 has no bar.
constexpr PowerBarLook kMagnet{"MagnetBar", PowerIcon::Magnet, Rgb(0xE63946)};
constexpr PowerBarLook kDoubleCoins{"DoubleCoinsBar", PowerIcon::DoubleCoins, Rgb(0xFFB000)};
constexpr PowerBarLook kJetpack{"JetpackBar", PowerIcon::Jetpack, Rgb(0x4CC9F0)};
constexpr PowerBarLook kDoubleScore{"DoubleScoreBar", PowerIcon::DoubleScore, Rgb(0x9B5DE5)};
constexpr PowerBarLook kUnicorn{"UnicornBar", PowerIcon::UnicornRun, kUnicornPink};

// A box anchored at the top left or top right corner, `down` below the top edge.
Box FromTopLeft(glm::vec2 size, float down) { return {{0.0f, 1.0f}, size, {kEdge + size.x * 0.5f, -down - size.y * 0.5f}}; }
Box FromTopRight(glm::vec2 size, float down) {
    return {{1.0f, 1.0f}, size, {-kEdge - size.x * 0.5f, -down - size.y * 0.5f}};
}

GameObject& Disc(GameObject& parent, const std::string& name, const Box& box, const glm::vec4& colour) {
    GameObject& disc = Placed(parent, name, box);
    Round(disc, colour);
    disc.GetComponent<engine::Image>()->raycastTarget = false;
    return disc;
}

// A round icon at the left end of a row.
GameObject& AddIcon(GameObject& row, const glm::vec4& colour) {
    return Disc(row, "Icon", {{0.0f, 0.5f}, glm::vec2(kIconSide), {16.0f + kIconSide * 0.5f, 0.0f}}, colour);
}

// The same with a glyph on it.
void AddIcon(GameObject& row, const std::string& glyph, const glm::vec4& colour, const glm::vec4& ink) {
    Write(Stretched(AddIcon(row, colour), "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), glyph, 52, ink);
}

GameObject& Tray(GameObject& parent, const std::string& name, const Box& box) {
    GameObject& tray = Placed(parent, name, box);
    Round(tray, kTray);
    tray.GetComponent<engine::Image>()->raycastTarget = false;
    return tray;
}

// A number beside its icon, right of the icon.
engine::Text& Counter(GameObject& tray, const std::string& name) {
    engine::Text& text = Write(Stretched(tray, name, {0.0f, 0.0f}, {1.0f, 1.0f}, {130.0f, 0.0f}, {-24.0f, 0.0f}), "0", 64, kWhite);
    text.alignment = engine::TextAnchor::MiddleRight;
    return text;
}

// Notices sit in the band under the runner's feet, stacked by the HUD's NoticeStack in the
// order they are made; the tutorial pictures take the whole band.
constexpr float kLowBandHeight = 260.0f;

GameObject& Notice(GameObject& root, const std::string& name, const std::string& words, const glm::vec4& colour) {
    GameObject& notice = Placed(root, name, {{0.5f, 0.0f}, {760.0f, 90.0f}, {0.0f, 65.0f}});
    Round(notice, colour);
    notice.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(notice, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), words, 48, kWhite);
    notice.SetActive(false);
    NoticeStack* stack = root.GetComponent<NoticeStack>().get();
    if (!stack) stack = &root.AddComponent<NoticeStack>();
    stack->notices.emplace_back(notice.GetComponent<engine::RectTransform>());
    return notice;
}

// The score keeper lives in the scene; its labels are the HUD's.
void BuildTopBar(GameObject& root, HudController& hud, GamePlayGUI* gui) {
    AddButton(root, "PauseButton", "\u275A\u275A", kBackLook, FromTopLeft(glm::vec2(150.0f), kEdge), 56,
              [hud = Ref<HudController>(hud)] {
                  hud->PauseCallBack();
                  OpenPauseBoard();
              });
    hud.pauseButton = root.FindChild("PauseButton")->GetComponent<engine::Button>();

    const glm::vec2 traySize{440.0f, kRowHeight};
    GameObject& score = Tray(root, "ScorePanel", FromTopRight(traySize, kEdge));
    AddIcon(score, "\u2605", kGold, kInk);
    engine::Text& scoreText = Counter(score, "ScoreText");

    GameObject& coins = Tray(root, "CoinPanel", FromTopRight(traySize, kEdge + kRowHeight + kRowGap));
    GameObject& coin = Disc(coins, "Icon", {{0.0f, 0.5f}, glm::vec2(kIconSide), {16.0f + kIconSide * 0.5f, 0.0f}}, kGoldRim);
    Disc(coin, "Face", {{0.5f, 0.5f}, glm::vec2(64.0f)}, kGold);
    engine::Text& coinText = Counter(coins, "CoinText");
    // Inside the coin tray, between its icon and the number, clear of the word panel.
    Box gain = FromTopRight({150.0f, kRowHeight}, kEdge + kRowHeight + kRowGap);
    gain.position.x -= 200.0f;
    engine::Text& gainText = Write(Placed(root, "CoinGain", gain), "", 48, kGold);
    auto& counting = root.FindChild("CoinGain")->AddComponent<CoinGain>();
    counting.label = gainText;

    // The character who triples the score wears it beside the score.
    Box beside = FromTopRight({140.0f, kRowHeight}, kEdge);
    beside.position.x -= traySize.x + 20.0f;
    GameObject& multiplier = Placed(root, "ScoreMultiplier", beside);
    Round(multiplier, kGold);
    Write(Stretched(multiplier, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "x3", 60, kInk);
    multiplier.SetActive(false);
    hud.score2X = multiplier;

    GameObject& notice = Notice(root, "HighScoreNotice", "\u2605 New best score!", Rgb(0xFF9F1C));
    if (gui) {
        gui->scoreText = scoreText;
        gui->coinText = coinText;
        counting.gui = *gui;
        gui->highScoreText = notice;
    }
}

void BuildCountdown(GameObject& root, HudController& hud) {
    GameObject& panel = Placed(root, "CountdownPanel", {{0.5f, 0.5f}, glm::vec2(340.0f), {0.0f, 200.0f}});
    Round(panel, kTray);
    hud.countDownText = Write(Stretched(panel, "CountDownText", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 220, kWhite);
}

// A bar on the left side, hidden until its power runs; the column's stack puts it under
// the bars shown before it.
std::pair<Ref<GameObject>, Ref<engine::Image>> PowerBar(GameObject& column, const PowerBarLook& look) {
    GameObject& holder = Tray(column, look.name, FromTopLeft(kPowerBarSize, 0.0f));
    DrawPowerIcon(AddIcon(holder, look.colour), look.icon, 52.0f);
    GameObject& track = Stretched(holder, "Track", {0.0f, 0.5f}, {1.0f, 0.5f}, {130.0f, -22.0f}, {-24.0f, 22.0f});
    Round(track, kTrack);
    GameObject& fill = Stretched(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Round(fill, look.colour);
    auto& bar = *fill.GetComponent<engine::Image>();
    bar.raycastTarget = false;
    bar.fillMethod = engine::FillMethod::Horizontal;
    holder.SetActive(false);
    column.GetComponent<NoticeStack>()->notices.emplace_back(holder.GetComponent<engine::RectTransform>());
    return {holder, bar};
}

void BuildPowerBars(GameObject& root, HudController& hud) {
    GameObject& column = Stretched(root, "PowerBars", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto& stack = column.AddComponent<NoticeStack>();
    stack.downwards = true;
    stack.edge = kRunWordPanelBottom + kRowGap;
    stack.gap = kRowGap;
    hud.fillBar.assign(5, nullptr);
    hud.powerUp.assign(5, nullptr);
    const struct {
        int index;
        const PowerBarLook& look;
    } bars[] = {{0, kMagnet}, {2, kDoubleCoins}, {3, kJetpack}, {4, kDoubleScore}};
    for (const auto& b : bars) {
        auto [holder, fill] = PowerBar(column, b.look);
        hud.powerUp[static_cast<std::size_t>(b.index)] = holder;
        hud.fillBar[static_cast<std::size_t>(b.index)] = fill;
    }
    auto [holder, fill] = PowerBar(column, kUnicorn);
    hud.doubleTapPower = holder;
    hud.doubleTapPowerBar = fill;

    hud.magnetText = Notice(root, "MagnetBanner", "U Magnet!", kMagnet.colour);
    hud.text2x = Notice(root, "DoubleCoinsBanner", "2x Coins!", kDoubleCoins.colour);
    hud.textdoubleScore = Notice(root, "DoubleScoreBanner", "\u2605 2x Score!", kDoubleScore.colour);
}

void BuildUnicorn(GameObject& root, HudController& hud) {
    // Seen at the start of a run, then blinked and put away by the HUD.
    GameObject& badge = Tray(root, "UnicornBadge", FromTopRight({300.0f, kRowHeight}, kUnicornBadgeBottom - kRowHeight));
    DrawPowerIcon(AddIcon(badge, kUnicornPink), PowerIcon::UnicornRun, 52.0f);
    hud.unicronPurchaseNo = Counter(badge, "Count");
    auto& blink = badge.AddComponent<engine::FadeTransition>();
    blink.duration = kOpenSeconds;
    hud.numberofUnicornIcon = badge;

    // Around the runner, who stands in the lower third of the screen.
    GameObject& sparkle = Placed(root, "UnicornSparkle", {{0.5f, 0.0f}, glm::vec2(kIconSide), {0.0f, 640.0f}});
    Disc(sparkle, "Glow", {{0.5f, 0.5f}, glm::vec2(kIconSide)}, Rgb(0xFF7AC8, 0.35f));
    auto& pulse = sparkle.FindChild("Glow")->AddComponent<engine::ScaleTransition>();
    pulse.from = glm::vec3(4.0f);
    pulse.to = glm::vec3(5.0f);
    pulse.duration = 0.4f;
    pulse.loop = engine::TweenLoop::PingPong;
    pulse.PlayForward();
    for (int i = 0; i < 4; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float up = i < 2 ? 170.0f : -60.0f;
        Write(Placed(sparkle, "Star", {{0.5f, 0.5f}, glm::vec2(100.0f), {side * 200.0f, up}}), "\u2726", 72, kWhite);
    }
    sparkle.SetActive(false);
    hud.doubleTapSpriteAnim = sparkle;

    // The HUD shows it for a few seconds of a run while a charge waits.
    hud.doubleTapGamePlayIcon = Notice(root, "DoubleTapHint", "\u261D\u261D Double tap: unicorn!", kTray);

    hud.dailyChallengePopUp = Notice(root, "LetterPopUp", "\u2726 Letter found!", Rgb(0x2EC4B6));
}

// A tutorial picture: a card with the gesture drawn as arrows over a fingertip, and its words.
struct Picture {
    const char* name;
    const char* arrows;
    const char* words;
    glm::vec2 fingerFrom;  // where the fingertip starts, from the card's centre
};

void BuildTutorialPictures(GameObject& root, HudController& hud) {
    const Picture pictures[] = {
        {"TutorialJump", "\u2191", "Swipe up\nto jump", {0.0f, -50.0f}},
        {"TutorialRoll", "\u2193", "Swipe down\nto roll", {0.0f, 50.0f}},
        {"TutorialLanes", "\u2190 \u2192", "Swipe left or right\nto change lanes", {0.0f, 0.0f}},
        {"TutorialDoubleTap", "\u261D \u261D", "Double tap to ride\nthe unicorn", {0.0f, -50.0f}},
    };
    for (const Picture& p : pictures) {
        // Under the runner, so the hurdle the lesson is about stays in sight all the way.
        GameObject& card = Placed(root, p.name, {{0.5f, 0.0f}, {1000.0f, kLowBandHeight - 20.0f}, {0.0f, 20.0f + (kLowBandHeight - 20.0f) * 0.5f}});
        Round(card, kCardCream);
        auto& image = *card.GetComponent<engine::Image>();
        image.raycastTarget = false;
        GameObject& drawing = Placed(card, "Gesture", {{0.0f, 0.5f}, {300.0f, 220.0f}, {170.0f, 0.0f}});
        Disc(drawing, "Fingertip", {{0.5f, 0.5f}, glm::vec2(kIconSide), p.fingerFrom}, Rgb(0xFF9F1C, 0.6f));
        Write(Stretched(drawing, "Arrows", {0.0f, 0.0f}, {1.0f, 1.0f}), p.arrows, 120, Rgb(0xFF6B6B));
        Write(Stretched(card, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}, {330.0f, 20.0f}, {-30.0f, -20.0f}), p.words, 56, kInk);
        card.SetActive(false);
        hud.tutorialImages.emplace_back(image);
    }
}

// What went wrong, near the horizon under the counters, while a tutorial hurdle rewinds the
// runner: the hurdle and the gesture hint below stay in sight.
void BuildRewindReason(GameObject& root) {
    GameObject& card = Placed(root, "RewindReason", {{0.5f, 0.0f}, {1000.0f, 120.0f}, {0.0f, 1330.0f}});
    Round(card, Rgb(0xFF6B6B));
    card.GetComponent<engine::Image>()->raycastTarget = false;
    auto& reason = root.AddComponent<RewindReason>();
    reason.card = card;
    reason.label = Write(Stretched(card, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "", 46, kWhite);
    card.SetActive(false);
}

// The gesture hints, small arrows above the runner.
void BuildHints(GameObject& root) {
    auto& hints = root.AddComponent<TutorialManager>();
    const auto hint = [&root](const char* name, const char* glyph) -> GameObject& {
        GameObject& disc = Disc(root, name, {{0.5f, 0.0f}, glm::vec2(kIconSide), {0.0f, 900.0f}}, kHintTint);
        disc.transform().SetLocalScale(glm::vec3(2.2f));
        Write(Stretched(disc, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), glyph, 60, kInk);
        disc.SetActive(false);
        return disc;
    };
    hints.upArrow = hint("HintUp", "\u2191").GetComponent<engine::Image>();
    hints.DownArrow = hint("HintDown", "\u2193").GetComponent<engine::Image>();
    hints.LeftRight = hint("HintLeftRight", "\u2194");
}

// The card hangs from under the unicorn badge, the lowest of the counters, so it covers none
// of them whatever band a banner keeps at the bottom; the pause board stands below it.
void BuildPausePanel(GameObject& root, HudController& hud) {
    GameObject& panel = Stretched(root, "PausePanel", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(panel, kBackdrop);  // also keeps presses off the run below
    constexpr glm::vec2 kCard{880.0f, 960.0f};
    constexpr float kCardTop = kUnicornBadgeBottom + kRowGap;
    GameObject& card = Placed(panel, "Card", {{0.5f, 1.0f}, kCard, {0.0f, -kCardTop - kCard.y * 0.5f}});
    Round(card, kCardCream);
    // Each part by its top edge and height, from the card's top.
    const auto below = [](glm::vec2 size, float top) { return Box{{0.5f, 1.0f}, size, {0.0f, -top - size.y * 0.5f}}; };
    Write(Stretched(card, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -130.0f}, {-60.0f, -30.0f}), "Paused", 72, kScreenBlue);
    AddPauseWordPanels(root, card, below({760.0f, 170.0f}, 140.0f), hud);
    const Ref<HudController> menu(hud);
    const Ref<GameObject> shown(panel);
    AddButton(card, "ResumeButton", "\u25B6 Resume", kRunAgainLook, below({640.0f, 170.0f}, 340.0f), 60,
              [menu, shown] {
                  PauseResume(*menu);
                  shown->SetActive(false);
              });
    AddButton(card, "RestartButton", "\u21BB Restart", kMenuLook, below({640.0f, 150.0f}, 545.0f), 56,
              [menu] { PauseRestart(*menu); });
    AddButton(card, "HomeButton", "\u2302 Home", kBackLook, below({640.0f, 150.0f}, 725.0f), 56,
              [menu] {
                  menu->interstatial_call_ad();
                  PauseHome(*menu);
              });
    panel.SetActive(false);
    hud.pausePanel = panel;
}

void BuildLoading(GameObject& root, HudController& hud) {
    const Ref<HudController> menu(hud);
    const LoadingOverlayParts parts = LoadingOverlay(root, "", [menu] { menu->onRewarded2xClciked(); },
                                                     [menu] { menu->OnNoButtonClicked(); });
    hud.Loading = parts.loading;
    hud.popup2xLoading = parts.offer;
}

}  // namespace

engine::Template HudScreen() {
    return {"HUD", [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& hud = root.AddComponent<HudController>();
                hud.state = ScreenState::HUDController;
                const Ref<GamePlayGUI> gui = GamePlayGUI::Instance();
                BuildTopBar(root, hud, gui.get());
                AddRunWordPanel(root);
                BuildCountdown(root, hud);
                BuildPowerBars(root, hud);
                BuildUnicorn(root, hud);
                BuildTutorialPictures(root, hud);
                BuildHints(root);
                BuildRewindReason(root);
                BuildPausePanel(root, hud);
                BuildLoading(root, hud);
                // On the HUD, so a double tap anywhere else never spends a charge.
                root.AddComponent<DoubleTapScript>();
            }};
}

}  // namespace content
