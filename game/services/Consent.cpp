/*
 * Shows the privacy text and stores the player's answer. Start reads the stored value first: 2
 * hides the screen at once, while any other value leads to ShowText, either directly or after
 * FetchText has waited for the web. Both routes end there, so the text and the buttons come up
 * together. The two answer handlers share Answer, which stores the value that the next Start
 * reads.
 */
#include "game/services/Consent.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebFetch.h"
#include "game/services/Links.h"
#include "game/services/Markup.h"
#include "game/support/OptionalObjects.h"

const char* const Consent::kBuiltInText =
    "To make this game more fun to you we track how to play it. For example we track when you complete or Fail a "
    "specific level /tWe also want to show you some personalized Advertisements but we need yout consent for it. "
    "Please make a choice.";

int Consent::ReadConsent() {
    const int value = engine::PlayerPrefs::GetInt(kConsentKey, 0);
    engine::Log::Info("Consent Value is " + std::to_string(value));
    return value;
}

void Consent::Start() {
    Heading->text = "Consent Required!";
    const int answer = ReadConsent();
    // An accepted consent is final: the screen goes before any text is asked for. Any other
    // answer is asked for, so a screen opened again is never left without its buttons.
    if (answer == 2) {
        gameObject().SetActive(false);
        InitEveryThingAfterConsent(2);
        return;
    }
    // With no web service, or none reachable, the text already in PolicyText is shown without
    // waiting.
    const engine::WebFetch* web = gameObject().engine().TryService<engine::WebFetch>();
    if (web && web->Reachable()) {
        getTextFromWeb();
    } else {
        ShowText();
    }
}

void Consent::getTextFromWeb() { StartCoroutine("FetchText", FetchText()); }

engine::Coroutine Consent::FetchText() {
    engine::WebFetch& web = gameObject().engine().Service<engine::WebFetch>();
    // The reply is shared with the lambda below, which holds its own copy while the coroutine
    // waits.
    const std::shared_ptr<engine::WebReply> reply = web.GetText(privacyTextLink);
    // Checked each frame on the main thread; the worker never touches the screen.
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    auto answered = engine::WaitUntil([reply] { return reply->done(); });
    co_await answered;
    // A failed request, or a reply holding markup such as an error page that begins with "<html>",
    // leaves PolicyText as it was, which is kBuiltInText at first. ShowText runs in every case.
    if (!reply->ok()) {
        engine::Log::Warning("There was: " + reply->error());
    } else if (!LooksLikeMarkup(reply->text())) {
        PolicyText = reply->text();
    }
    ShowText();
}

void Consent::ShowText() {
    mText->SetText(PolicyText);
    enableAllButtons();
}

void Consent::enableAllButtons() {
    SetActiveIfSet(AcceptButton, true);
    SetActiveIfSet(DeclineButton, true);
    SetActiveIfSet(PrivacyPolicyButton, true);
}

void Consent::ConsentAccepted() {
    Answer(2, "Consent Accepted.");
}

void Consent::ConsentDeclined() {
    Answer(1, "Consent Declined.");
}

void Consent::Answer(int value, const char* line) {
    engine::PlayerPrefs::SetInt(kConsentKey, value);
    engine::Log::Info("Consent Set to Status.");
    gameObject().SetActive(false);
    InitEveryThingAfterConsent(value);
    engine::Log::Info(line);
}

void Consent::PrivacyPolicy() { OpenLink(privacyLink); }

void Consent::OnApplicationQuit() { engine::Log::Info("Consent Destroyed."); }

// Writes log lines only; a value other than 1 or 2 gets no status line.
void Consent::InitEveryThingAfterConsent(int ConsentValue) {
    engine::Log::Info("InitEveryThingAfterConsent");
    if (ConsentValue == 2) engine::Log::Info("Status is True");
    if (ConsentValue == 1) engine::Log::Info("Status is False");
    engine::Log::Info("Init with Value: " + std::to_string(ConsentValue));
}
