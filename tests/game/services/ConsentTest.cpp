/*
 * Runs the consent screen on a canvas of its own and checks what it shows, stores and asks of the
 * web. The policy text comes from a fetch, answered by a counting fake in most tests and by a
 * local server through curl in the last one; when no usable text comes, the built-in text is
 * shown, and the buttons appear with either. The answer is kept under "ConsentValue", 1 for
 * declined and 2 for accepted, and Restart shows what a later start makes of it. The web fetch has
 * to be added before the screen opens.
 */
#include "engine/core/Engine.h"
#include "game/services/Consent.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/screens/ConsentScreen.h"
#include "engine/core/Log.h"
#include "engine/platform/CurlWebFetch.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameStatics.h"
#include "game/services/Links.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ObjectTree.h"
#include "tests/support/LocalHttpServer.h"

namespace {

// Answers at once with a fixed text and counts what it was asked.
class CountingWebFetch : public engine::WebFetch {
public:
    bool reachable = true;
    int requests = 0;
    std::string text = "Fetched policy.";
    bool Reachable() const override { return reachable; }
    // The reply is already finished when it is handed back, yet the screen takes it up only in a
    // later frame: right after Open the buttons are still hidden.
    std::shared_ptr<engine::WebReply> GetText(const std::string&) override {
        ++requests;
        auto reply = std::make_shared<engine::WebReply>();
        reply->Finish(true, text, {});
        return reply;
    }
};

// The consent screen on a canvas, as the boot scene shows it.
class ConsentTest : public EngineFixture {
protected:
    ConsentTest() {
        GameLinks::current.privacyPolicy = "https://lanedash.test/privacy";
        GameLinks::current.privacyText = "https://lanedash.test/privacy.txt";
        // Links that the screen opens are recorded by this opener, so the tests can read which
        // address was asked for.
        engine.Provide<engine::LinkOpener>(opener);
    }

    // The component lives on the new canvas, so the reference holds only until that canvas is
    // destroyed. After Restart, use the reference it returns and not the earlier one.
    Consent& Open() {
        engine::GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        return *content::AddConsentScreen(canvas).GetComponent<Consent>();
    }
    // A new start of the program on the same stored answers.
    Consent& Restart() {
        // The order matters: the old canvases are destroyed and given a frame to go before the
        // game's statics are reset and a new screen opens. The preferences are left alone, so the
        // stored answer carries over. With no screen open yet the loop finds nothing, so this also
        // serves as a first start.
        engine.SendApplicationQuit();
        for (const auto& canvas : engine.FindObjectsOfType<engine::Canvas>()) engine.Destroy(canvas->gameObject());
        RunFrames(1);
        ResetGameStatics();
        return Open();
    }
    // The accept button is taken as the sign for the whole group.
    bool ButtonsShown(const Consent& consent) const { return consent.AcceptButton->activeSelf(); }
    // Runs a frame after the press, so callers can check its effects at once. The result tells
    // whether the press found its button.
    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::RecordingLinkOpener opener;
};

TEST_F(ConsentTest, AcceptIsStoredAndHidesTheScreenOnEveryLaterStart) {
    engine.AddSystem<engine::WebFetch>(std::make_unique<CountingWebFetch>());
    Consent& consent = Open();
    EXPECT_FALSE(ButtonsShown(consent));
    RunFrames(2);
    EXPECT_TRUE(ButtonsShown(consent));
    EXPECT_EQ(consent.Heading->text, "Consent Required!");
    EXPECT_EQ(consent.mText->text(), "Fetched policy.");
    ASSERT_TRUE(Press("ConsentAcceptButton"));
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 2);
    EXPECT_FALSE(consent.gameObject().activeSelf());

    Consent& later = Restart();
    RunFrames(2);
    EXPECT_FALSE(later.gameObject().activeSelf());
    EXPECT_FALSE(ButtonsShown(later));
    // The empty text shows that an accepted start puts up no policy at all, not just that it hides
    // it.
    EXPECT_EQ(later.mText->text(), "");
}

TEST_F(ConsentTest, DeclineIsStoredAndAskedAgainWithTheTextFetchedAgain) {
    // AddSystem is asked for the interface type and returns that, while the object was made as a
    // CountingWebFetch on this very line, so the cast down is valid. The engine owns it.
    auto& counting = static_cast<CountingWebFetch&>(engine.AddSystem<engine::WebFetch>(std::make_unique<CountingWebFetch>()));
    Open();
    RunFrames(2);
    ASSERT_TRUE(Press("ConsentDeclineButton"));
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 1);
    Consent& later = Restart();
    RunFrames(2);
    EXPECT_TRUE(later.gameObject().activeSelf());
    EXPECT_TRUE(ButtonsShown(later));
    // One fetch for each of the two starts: a declined answer does not keep the text from the
    // first.
    EXPECT_EQ(counting.requests, 2);
}

TEST_F(ConsentTest, WithoutANetworkTheBuiltInTextShowsAtOnceAndPrivacyOpensThePolicy) {
    auto& offline = static_cast<CountingWebFetch&>(engine.AddSystem<engine::WebFetch>(std::make_unique<CountingWebFetch>()));
    // Must be set before Open, as the screen settles for the built-in text within its first frame.
    offline.reachable = false;
    Consent& consent = Open();
    RunFrames(1);
    EXPECT_TRUE(ButtonsShown(consent));
    EXPECT_EQ(consent.mText->text(), Consent::kBuiltInText);
    // With no network the fetch is not even tried.
    EXPECT_EQ(offline.requests, 0);
    ASSERT_TRUE(Press("ConsentPrivacyButton"));
    // The button opens the policy page, not the address of the plain text that the screen fetches.
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://lanedash.test/privacy"});
}

// About 64 KB of policy, the most a fetch takes, with one word far too long for a line.
TEST_F(ConsentTest, ALongTextScrollsInsideItsCardAboveButtonsAFingerCanPress) {
    auto& web = static_cast<CountingWebFetch&>(engine.AddSystem<engine::WebFetch>(std::make_unique<CountingWebFetch>()));
    web.text = "Privacy policy\n\n" + std::string(3000, 'x') + "\n";
    // Stops at the first sentence that reaches 64512 bytes. A sentence is well under 100 bytes, so
    // the text stays below the limit of 65536.
    for (int i = 0; web.text.size() < 63 * 1024; ++i) {
        web.text += std::to_string(i) + ". We keep the scores of your runs and the coins you hold, never more. ";
    }
    Consent& consent = Open();
    RunFrames(2);
    ASSERT_TRUE(ButtonsShown(consent));
    const engine::Ref<engine::GameObject> card = FindNamed(consent.gameObject(), "ConsentCard");
    const engine::Ref<engine::GameObject> accept = FindNamed(consent.gameObject(), "ConsentAcceptButton");
    const engine::Ref<engine::GameObject> heading = FindNamed(consent.gameObject(), "Heading");
    // The second screen is half the first in both directions, so the same layout has to hold at a
    // smaller scale. All rects are read again after each Layout.
    for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        ui.Layout(screen);
        const engine::UiRect cardRect = card->GetComponent<engine::RectTransform>()->rect();
        const float buttonsTop = accept->GetComponent<engine::RectTransform>()->rect().max.y;
        const float headingBottom = heading->GetComponent<engine::RectTransform>()->rect().min.y;
        std::vector<engine::ScreenQuad> quads;
        ui.CollectQuads(screen.x, screen.y, quads);
        int policyQuads = 0;
        for (const engine::ScreenQuad& quad : quads) {
            // Quads count from the top, rects from the bottom. Words between the buttons and
            // the heading are the policy's.
            const float top = static_cast<float>(screen.y) - quad.min.y;
            // On a screen 1920 high, a quad from 300 to 340 below the top edge has its top at 1620
            // and its bottom at 1580 when measured from below.
            const float bottom = static_cast<float>(screen.y) - quad.max.y;
            const bool words = quad.texture && quad.texture->name == "text";
            // Leaves out the words on the buttons and those of the heading, with one pixel of
            // slack at the heading. A quad that begins above the buttons but reaches down into
            // them is kept, so that the next check can fail it.
            if (!words || top <= buttonsTop || top > headingBottom + 1.0f) continue;
            ++policyQuads;
            EXPECT_GE(bottom, buttonsTop) << "the text runs under the buttons";
            EXPECT_GE(quad.min.x, cardRect.min.x);
            EXPECT_LE(quad.max.x, cardRect.max.x);
        }
        // If no quad were picked out, the checks in the loop would pass without having looked at
        // anything.
        EXPECT_GE(policyQuads, 1);
        const std::vector<std::string> pressable = ui.FingerPressableButtons();
        for (const char* button : {"ConsentAcceptButton", "ConsentDeclineButton", "ConsentPrivacyButton"}) {
            EXPECT_NE(std::find(pressable.begin(), pressable.end(), button), pressable.end()) << button;
        }
    }

    EXPECT_EQ(consent.mText->lines().front(), "Privacy policy");
    EXPECT_TRUE(FindNamed(consent.gameObject(), "MoreBelow")->activeSelf());
    input->KeyDown(engine::Key::PageDown);
    RunFrames(1);
    // One page moves on by exactly the lines in view: if 30 fit, the line with index 30 comes to
    // the top, so none is skipped or shown twice.
    EXPECT_EQ(consent.mText->firstLine(), consent.mText->linesInView());
    ASSERT_TRUE(Press("ConsentAcceptButton")) << "the buttons work with the text scrolled";
    EXPECT_EQ(prefs.GetInt("ConsentValue"), 2);
}

struct FetchCase {
    std::string name;
    // Makes the server only when its case runs. A null result means that nothing listens, and the
    // test then uses an address that refuses the connection.
    std::function<std::unique_ptr<LocalHttpServer>()> serve;
    bool fetchedTextShown;
    std::string failure;  // what the warning gives after "There was: "; empty when none is due
};

// Warnings as they are logged, for as long as it lives.
class Warnings {
public:
    // The listener holds this object's address. Members are set up in the order they are declared,
    // so lines is ready before the listener is added.
    Warnings()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
              if (level == engine::LogLevel::Warning) lines.push_back(line);
          })) {}
    ~Warnings() { engine::Log::RemoveListener(id_); }
    // A copy would remove the same listener a second time, while that listener still wrote to the
    // first object.
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    std::vector<std::string> lines;

private:
    int id_;
};

TEST_F(ConsentTest, TheFetchedTextIsShownOnlyWhenItIsPlainAndArrivesInTimeWhileFramesGoOn) {
    using Mode = LocalHttpServer::Mode;
    // The letters of "head", "script" and "div" are all in here, in "ahead", "description" and
    // "individual", so a check that looked for bare tag names would wrongly take this for a web
    // page.
    const std::string plain =
        "We never sell individual data. Read ahead: this description names each element we keep, "
        "the head of our team and the scripts we run.";
    const auto serving = [](std::string text) {
        // Captures the text by value, because the parameter is gone by the time the server is
        // made.
        return [text] { return std::make_unique<LocalHttpServer>(Mode::Answer, text); };
    };
    const std::vector<FetchCase> cases{
        {"plain text with words a page uses too", serving(plain), true, ""},
        {"a web page", serving("<!DOCTYPE html><html><head><title>Privacy</title></head><body>" + plain + "</body></html>"),
         false, ""},
        {"a refused connection", [] { return nullptr; }, false, "onnect"},
        {"a server that never answers", [] { return std::make_unique<LocalHttpServer>(Mode::Silent, ""); }, false,
         "timed out"},
        {"an answer over the size limit", serving(std::string(100 * 1024, 'a')), false, "larger than 65536 bytes"},
        {"an answer that is not text",
         [] {
             return std::make_unique<LocalHttpServer>(
                 Mode::Raw, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 4\r\nConnection: close\r\n\r\nPNG!");
         },
         false, "image/png, not text"},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives to the end of the pass, so it can answer throughout the frames below.
        const std::unique_ptr<LocalHttpServer> server = c.serve();
        GameLinks::current.privacyText = server ? server->url() : LocalHttpServer::RefusedUrl();
        engine.AddSystem<engine::WebFetch>(std::make_unique<engine::CurlWebFetch>(
            [] { return true; }, engine::WebLimits{1000, 1500, 64 * 1024}));
        Consent& consent = Restart();
        // Listens only from here, so warnings logged during the restart itself are not counted.
        const Warnings warnings;

        int frames = 0;
        // The sleep gives the server and the time limits real time to pass while frames go on. The
        // bound of 1000 frames, at least 5 seconds in all, ends the wait if the buttons never
        // come, and the ASSERT then reports it.
        for (; frames < 1000 && !ButtonsShown(consent); ++frames) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_TRUE(ButtonsShown(consent));
        EXPECT_GT(frames, 1);  // the frames went on while the answer was awaited
        EXPECT_EQ(consent.mText->text(), c.fetchedTextShown ? plain : std::string(Consent::kBuiltInText));
        if (c.failure.empty()) {
            // The message is built only when the check fails, so front() is never called on an
            // empty list.
            EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
        } else {
            ASSERT_EQ(warnings.lines.size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for the prefix.
            EXPECT_EQ(warnings.lines[0].rfind("There was: ", 0), 0u) << warnings.lines[0];
            EXPECT_NE(warnings.lines[0].find(c.failure), std::string::npos) << warnings.lines[0];
        }
    }
}

}  // namespace
