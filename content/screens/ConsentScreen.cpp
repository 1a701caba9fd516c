/*
 * Builds the consent card over a full backdrop and hands its texts and buttons to a Consent
 * component on the root. That component is made first because the button callbacks hold a
 * reference to it. The heading and policy text start empty and the three buttons start hidden, for
 * Consent to fill and show.
 */
#include "content/screens/ConsentScreen.h"

#include "content/screens/Widgets.h"
#include "game/services/Consent.h"
#include "game/services/Links.h"

namespace content {
namespace {

using engine::GameObject;

constexpr glm::vec2 kCardSize{960.0f, 1300.0f};
constexpr int kTextSize = 42;
// The text box is 960 - 2 * 70 = 820 wide, about 22.8 for each of 36 columns. If the text size,
// the side margins or the card's width change, this count has to follow.
constexpr int kTextColumns = 36;  // fits the card's width at that size

}  // namespace

GameObject& AddConsentScreen(GameObject& parent) {
    GameObject& root = Stretched(parent, "ConsentScreen", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(root, kBackdrop);  // the bar beneath waits and takes no presses
    auto& consent = root.AddComponent<Consent>();
    consent.privacyLink = GameLinks::current.privacyPolicy;
    consent.privacyTextLink = GameLinks::current.privacyText;
    consent.textColumns = kTextColumns;
    const engine::Ref<Consent> screen = consent;

    GameObject& card = Placed(root, "ConsentCard", {{0.5f, 0.5f}, kCardSize});
    Round(card, kCardCream);
    consent.Heading = Write(Stretched(card, "Heading", {0.0f, 1.0f}, {1.0f, 1.0f}, {60.0f, -190.0f}, {-60.0f, -50.0f}),
                            "", 72, kScreenBlue);
    // The text ends 560 above the card's bottom, 40 clear of the accept button, whose top is at
    // 440 + 80 = 520.
    engine::Text& text = Write(Stretched(card, "PolicyText", {0.0f, 0.0f}, {1.0f, 1.0f}, {70.0f, 560.0f}, {-70.0f, -230.0f}),
                               "", kTextSize, kScreenBlue);
    text.bold = false;
    text.alignment = engine::TextAnchor::UpperCenter;
    consent.mText = text;

    consent.AcceptButton = AddButton(card, "ConsentAcceptButton", "\u2714 Accept", kRunAgainLook,
                                     {{0.5f, 0.0f}, {700.0f, 160.0f}, {0.0f, 440.0f}}, 60, [screen] { screen->ConsentAccepted(); });
    consent.DeclineButton = AddButton(card, "ConsentDeclineButton", "Decline", kBackLook,
                                      {{0.5f, 0.0f}, {700.0f, 150.0f}, {0.0f, 265.0f}}, 56, [screen] { screen->ConsentDeclined(); });
    consent.PrivacyPolicyButton = AddButton(card, "ConsentPrivacyButton", "Privacy policy", kMenuLook,
                                            {{0.5f, 0.0f}, {700.0f, 140.0f}, {0.0f, 100.0f}}, 52, [screen] { screen->PrivacyPolicy(); });
    consent.AcceptButton->SetActive(false);
    consent.DeclineButton->SetActive(false);
    consent.PrivacyPolicyButton->SetActive(false);
    return root;
}

}  // namespace content
