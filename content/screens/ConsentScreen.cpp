/*
 * Builds the consent card over a backdrop that fills the parent, and hands its heading, text and
 * buttons to the Consent component, which runs the screen. The component is added before the card,
 * as the button handlers call back into it. The policy text gets a scrolling view of its own, and
 * the links are read from GameLinks::current when the screen is built.
 */
#include "content/screens/ConsentScreen.h"

#include "content/screens/Widgets.h"
#include "engine/ui/ScrollText.h"
#include "game/services/Consent.h"
#include "game/services/Links.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kCardSize{960.0f, 1300.0f};
constexpr int kTextSize = 42;
// The policy's view: inset from the card's sides, below the heading and above the hint
// over the buttons, which stay in sight however long the text.
constexpr float kTextSide = 70.0f;
constexpr float kTextTop = 230.0f;
constexpr float kTextBottom = 600.0f;
constexpr int kLinesPerNotch = 3;

engine::ScrollText& AddPolicyText(GameObject& card) {
    GameObject& view = Stretched(card, "PolicyText", {0.0f, 0.0f}, {1.0f, 1.0f}, {kTextSide, kTextBottom},
                                 {-kTextSide, -kTextTop});
    Fill(view, glm::vec4(0.0f));  // takes the drags
    auto& scroll = view.AddComponent<engine::ScrollText>();
    // The scroller is told its size in numbers, which must match the insets given to the stretched
    // view above: 960 - 2 * 70 = 820 wide and 1300 - 230 - 600 = 470 high.
    scroll.viewWidth = kCardSize.x - 2.0f * kTextSide;
    scroll.viewHeight = kCardSize.y - kTextTop - kTextBottom;
    scroll.stepsPerNotch = kLinesPerNotch;
    engine::Text& lines = Write(Stretched(view, "Lines", {0.0f, 0.0f}, {1.0f, 1.0f}), "", kTextSize, kScreenBlue);
    lines.bold = false;
    lines.alignment = engine::TextAnchor::UpperCenter;
    scroll.label = lines;
    // Centred at 560 and 50 high, the hint spans 535 to 585 above the card's foot: clear of the
    // view's edge at 600 and of the Accept button, whose top is at 440 + 80 = 520.
    GameObject& more = Placed(card, "MoreBelow", {{0.5f, 0.0f}, {600.0f, 50.0f}, {0.0f, kTextBottom - 40.0f}});
    Write(more, "\u25BC more \u25BC", 36, Rgb(0x23306B, 0.6f));
    scroll.moreBelow = more;
    return scroll;
}

}  // namespace

GameObject& AddConsentScreen(GameObject& parent) {
    GameObject& root = Stretched(parent, "ConsentScreen", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(root, kBackdrop);  // the bar beneath waits and takes no presses
    auto& consent = root.AddComponent<Consent>();
    consent.privacyLink = GameLinks::current.privacyPolicy;
    consent.privacyTextLink = GameLinks::current.privacyText;
    const engine::Ref<Consent> screen = consent;

    GameObject& card = Placed(root, "ConsentCard", {{0.5f, 0.5f}, kCardSize});
    Round(card, kCardCream);
    consent.Heading = Write(Stretched(card, "Heading", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -190.0f}, {-60.0f, -50.0f}),
                            "", 72, kScreenBlue);
    consent.mText = AddPolicyText(card);

    consent.AcceptButton = AddButton(card, "ConsentAcceptButton", "\u2714 Accept", kRunAgainLook,
                                     {{0.5f, 0.0f}, {700.0f, 160.0f}, {0.0f, 440.0f}}, 60, [screen] { screen->ConsentAccepted(); });
    consent.DeclineButton = AddButton(card, "ConsentDeclineButton", "Decline", kBackLook,
                                      {{0.5f, 0.0f}, {700.0f, 150.0f}, {0.0f, 265.0f}}, 56, [screen] { screen->ConsentDeclined(); });
    consent.PrivacyPolicyButton = AddButton(card, "ConsentPrivacyButton", "Privacy policy", kMenuLook,
                                            {{0.5f, 0.0f}, {700.0f, 140.0f}, {0.0f, 100.0f}}, 52, [screen] { screen->PrivacyPolicy(); });
    // Hidden from the start, so that no answer can be given before Consent turns the buttons on.
    consent.AcceptButton->SetActive(false);
    consent.DeclineButton->SetActive(false);
    consent.PrivacyPolicyButton->SetActive(false);
    return root;
}

}  // namespace content
