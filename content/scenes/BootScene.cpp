/*
 * Builds the first scene: the ads manager and save notice, then a canvas with the title, a loading
 * bar, tips and the privacy popup. The screen carries one AutoLoadNextScene component, which is
 * the link between the parts. The helpers lay out the widgets and store references to the bar,
 * label and buttons in it, and the popup's buttons call back into it. Nothing here loads or
 * advances by itself; this code only prepares what that component works with.
 */
#include <string>

#include "content/ads/AdsSetup.h"
#include "content/scenes/Scenes.h"
#include "content/screens/Panels.h"
#include "content/screens/SaveProblemNotice.h"
#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/flow/AutoLoadNextScene.h"
#include "game/flow/loading_tips_manager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr glm::vec4 kGold = Rgb(0xFFC83D);
constexpr glm::vec4 kGoldRim = Rgb(0xD18E00);
constexpr glm::vec4 kTray = Rgb(0x151E4A);
constexpr glm::vec4 kBarFill = Rgb(0xFF9F1C);
constexpr glm::vec4 kTipTray = Rgb(0xFFFFFF, 0.12f);
constexpr glm::vec4 kLaneStripe = Rgb(0xFFFFFF, 0.08f);
constexpr glm::vec4 kMuted = Rgb(0x8A91AD);
constexpr glm::vec4 kMutedLip = Rgb(0x5F6684);
constexpr glm::vec2 kBarSize{820.0f, 64.0f};

void AddTitle(GameObject& screen) {
    // Three faint lanes running up the screen, under the game's name.
    for (int lane = -1; lane <= 1; ++lane) {
        // The lane index gives offsets of -260, 0 and 260 from the middle.
        GameObject& stripe = Placed(screen, "Lane" + std::to_string(lane + 1),
                                    {{0.5f, 0.5f}, {22.0f, 1920.0f}, {static_cast<float>(lane) * 260.0f, 0.0f}});
        Fill(stripe, kLaneStripe);
        // Decoration takes no touches, so it cannot catch a tap meant for something else. The
        // coins, bar and tip tray do the same.
        stripe.GetComponent<engine::Image>()->raycastTarget = false;
    }
    // Written before the title so that it lies beneath, 8 units to the right and 8 down.
    Write(Placed(screen, "TitleShadow", {{0.5f, 1.0f}, {1000.0f, 220.0f}, {8.0f, -508.0f}}), "LANE DASH", 150, kShadow);
    Write(Placed(screen, "Title", {{0.5f, 1.0f}, {1000.0f, 220.0f}, {0.0f, -500.0f}}), "LANE DASH", 150, kGold);
    Write(Placed(screen, "Tagline", {{0.5f, 1.0f}, {1000.0f, 90.0f}, {0.0f, -660.0f}}), "Run. Dodge. Collect.", 56, kWhite);
}

// A trail of coins up the middle lane, smaller as it goes away.
void AddCoinTrail(GameObject& screen) {
    constexpr float kSides[] = {88.0f, 76.0f, 64.0f, 54.0f, 44.0f};
    float height = 760.0f;
    for (const float side : kSides) {
        GameObject& coin = Placed(screen, "Coin", {{0.5f, 0.0f}, glm::vec2(side), {0.0f, height}});
        Round(coin, kGoldRim);
        coin.GetComponent<engine::Image>()->raycastTarget = false;
        // The smaller disc leaves the darker one showing as a rim, about 11 units wide on the 88
        // coin.
        GameObject& face = Placed(coin, "Face", {{0.5f, 0.5f}, glm::vec2(side * 0.74f)});
        Round(face, kGold);
        face.GetComponent<engine::Image>()->raycastTarget = false;
        // The step shrinks with the coin: 88 moves the next one up by 123.2, to 883.2, and 76 the
        // one after by 106.4.
        height += side * 1.4f;
    }
}

// Builds the bar and its percentage label, then hands both to the boot flow, which needs them to
// show progress.
void AddLoadingBar(GameObject& screen, AutoLoadNextScene& boot) {
    Write(Placed(screen, "LoadingLabel", {{0.5f, 0.0f}, {820.0f, 80.0f}, {0.0f, 640.0f}}), "Loading", 52, kWhite);
    GameObject& bar = Placed(screen, "LoadingBar", {{0.5f, 0.0f}, kBarSize, {0.0f, 560.0f}});
    Round(bar, kTray);
    bar.GetComponent<engine::Image>()->raycastTarget = false;
    // Inset by 8 on each side, so the tray stays visible as a border around a full bar.
    GameObject& fill = Stretched(bar, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}, {8.0f, 8.0f}, {-8.0f, -8.0f});
    Round(fill, kBarFill);
    auto& slider = bar.AddComponent<engine::Slider>();
    slider.interactable = false;  // it shows progress; a finger cannot drag it
    slider.disabledTint = glm::vec4(1.0f);  // and it keeps its colours
    // Counts in per cent, like the label below it: a value of 50 is half the bar.
    slider.SetRange(0.0f, 100.0f);
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    boot.loaderSlider = slider;
    boot.ProgressText = Write(Placed(screen, "ProgressText", {{0.5f, 0.0f}, {400.0f, 80.0f}, {0.0f, 470.0f}}), "0 %", 52, kGold);
}

// The tray holds the tips component, which is given the list of texts and the label to show them
// in. The label starts empty.
void AddTips(GameObject& screen) {
    GameObject& tray = Placed(screen, "TipTray", {{0.5f, 0.0f}, {960.0f, 150.0f}, {0.0f, 250.0f}});
    Round(tray, kTipTray);
    tray.GetComponent<engine::Image>()->raycastTarget = false;
    auto& tips = tray.AddComponent<loading_tips_manager>();
    tips.texts = {"Swipe left or right to change lanes", "Double tap to ride the unicorn"};
    tips.main_text = Write(Stretched(tray, "TipText", {0.0f, 0.0f}, {1.0f, 1.0f}, {30.0f, 0.0f}, {-30.0f, 0.0f}), "", 46, kWhite);
}

// The first-start popup: accept turns into a tick and wakes the confirm button.
void AddPopup(GameObject& screen, AutoLoadNextScene& boot) {
    GameObject& popup = Stretched(screen, "GDPR_PopUp", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& card = PopupCard(popup, "Your privacy", {1000.0f, 1100.0f});
    // Tied to the card's top edge: the text box runs from 200 to 470 below it, with 60 free at
    // each side.
    Write(Stretched(card, "Message", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -470.0f}, {-60.0f, -200.0f}),
          "We use your data to show ads\nand to improve the game.\nPlease read our privacy policy\nand accept it to play.",
          46, kScreenBlue)
        .bold = false;
    // The callbacks copy this reference, because they run on clicks long after this function has
    // returned.
    const Ref<AutoLoadNextScene> flow = boot;
    AddButton(card, "PrivacyButton", "Privacy policy", kMenuLook, {{0.5f, 1.0f}, {640.0f, 140.0f}, {0.0f, -580.0f}}, 52,
              [flow] { flow->OnPrivacyButtonClicked(); });
    boot.AcceptButton = AddButton(card, "AcceptButton", "\u2610 I accept", kBackLook,
                                  {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 330.0f}}, 56, [flow] { flow->AcceptedButtonClicked(); });
    // Same place and size as the accept button, so swapping the two looks like one button
    // changing. It starts hidden.
    GameObject& accepted = Placed(card, "AfterAccept", {{0.5f, 0.0f}, {640.0f, 150.0f}, {0.0f, 330.0f}});
    Write(accepted, "\u2611 Accepted", 56, kRunAgainLook.lip);
    accepted.SetActive(false);
    boot.AfterAccept = accepted;
    GameObject& waiting = AddButton(card, "OkButton", "Confirm", {kMuted, kMutedLip},
                                    {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 140.0f}}, 60, [] {});
    waiting.GetComponent<engine::Button>()->interactable = false;
    boot.OkButton = waiting;
    GameObject& confirm = AddButton(card, "ConfirmButton", "\u2714 Confirm", kPlayLook,
                                    {{0.5f, 0.0f}, {640.0f, 160.0f}, {0.0f, 140.0f}}, 60, [flow] { flow->OnOkButtonClicked(); });
    // Hidden at first, as this is the button whose click carries the player's confirmation to the
    // flow.
    confirm.SetActive(false);
    boot.AfterOk = confirm;
    boot.GDPR_PopUp = popup;
}

}  // namespace

void BuildBootScene(engine::Engine& e) {
    // Made in the first scene so the banner is there from the start; it outlives every load.
    BuildAdsManager(e);
    BuildSaveProblemNotice(e);
    GameObject& canvas = e.CreateObject("Canvas");
    canvas.SetTag("Canvas");
    canvas.SetLayer(kInterfaceLayer);
    canvas.AddComponent<engine::Canvas>();
    GameObject& screen = Stretched(canvas, "BootScreen", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(screen, kScreenBlue);
    // Added before the bar and the popup are built, since both store their widgets in it.
    auto& boot = screen.AddComponent<AutoLoadNextScene>();
    boot.sceneName = "Game";
    AddTitle(screen);
    AddCoinTrail(screen);
    AddLoadingBar(screen, boot);
    AddTips(screen);
    // Built last, so the popup lies over the title, bar and tips.
    AddPopup(screen, boot);
}

}  // namespace content
