#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollText.h"
#include "engine/ui/Text.h"

// Asks for consent to usage tracking and personalised ads and stores the answer; the side
// menu's privacy popup opens it. The policy text comes from the web when it can; an accepted
// consent hides the screen on every later start, any other answer asks again. It only
// records the answer.
class Consent : public engine::Behaviour {
public:
    static constexpr const char* kConsentKey = "ConsentValue";  // 0 none yet, 1 declined, 2 accepted
    static const char* const kBuiltInText;

    std::string privacyLink;
    std::string privacyTextLink;
    engine::Ref<engine::GameObject> AcceptButton;
    engine::Ref<engine::GameObject> DeclineButton;
    engine::Ref<engine::GameObject> PrivacyPolicyButton;
    engine::Ref<engine::ScrollText> mText;
    engine::Ref<engine::Text> Heading;

    void ConsentAccepted();
    void ConsentDeclined();
    void PrivacyPolicy();
    void getTextFromWeb();
    void enableAllButtons();

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    static int ReadConsent();
    void Answer(int value, const char* line);
    void ShowText();
    engine::Coroutine FetchText();
    static void InitEveryThingAfterConsent(int ConsentValue);

    std::string PolicyText = kBuiltInText;
};
