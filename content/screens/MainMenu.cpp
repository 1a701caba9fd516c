/*
 * Builds the main menu as an object tree and wires each button to a callback on the MainMenuScreen
 * component, the BestRunsPanel or the MoreGames component. The builders hand the objects, labels
 * and tweens that change at run time to the screen through its fields. Title, tray, Play, top bar
 * and side menu hang under one "MainItems" object, while the popups and overlays are siblings
 * after it on the root. Small behaviours defined here replay tweens, rest the character and bump
 * changed numbers. Build order matters: the side menu's buttons capture panels that have to exist
 * first, and later siblings lie over earlier ones.
 */
#include "content/screens/MainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/models/Characters.h"
#include "content/screens/ConsentScreen.h"
#include "content/screens/Panels.h"
#include "content/screens/SettingsPanel.h"
#include "content/screens/Twinkle.h"
#include "content/screens/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/render/Animation.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Transitions.h"
#include "game/behaviours/SceneAnimations.h"
#include "game/runner/PlayerScript.h"
#include "game/progress/BestRuns.h"
#include "game/screens/menus/BestRunsPanel.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/screens/menus/MoreGames.h"
#include "game/services/Links.h"
#include "game/services/VideoButton.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;
using Menu = Ref<::MainMenuScreen>;

constexpr float kTopRow = -100.0f;  // centre of the pills, from the top edge
constexpr float kPillHeight = 120.0f;
constexpr float kMenuButtonSide = 140.0f;
constexpr float kTrayButtonHeight = 150.0f;
constexpr float kSideButtonWidth = 460.0f;
constexpr float kSideButtonHeight = 140.0f;
constexpr float kSideSlideSeconds = 0.3f;
constexpr float kPulseSeconds = 0.45f;
constexpr float kBeatSeconds = 0.6f;

constexpr glm::vec4 kPill = Rgb(0x23306B, 0.88f);
constexpr glm::vec4 kUnicornPink = Rgb(0xFF7AC8);
constexpr glm::vec4 kBestPurple = Rgb(0x9B6BFF);
constexpr glm::vec4 kSplashRed = Rgb(0xFF3B3B);
constexpr glm::vec4 kTickGreen = Rgb(0x4CC35A);
constexpr ButtonLook kUnicornLook{kUnicornPink, Rgb(0xC94F98)};
constexpr ButtonLook kVideoLook{Rgb(0xB45CFF), Rgb(0x7E32C4)};
constexpr ButtonLook kSideLook{Rgb(0x3A4A9E), Rgb(0x23306B)};

// Plays its object's transitions from the start each time the object is switched on, so a
// burst that is shown again plays again.
class PlayOnEnable : public engine::Behaviour {
protected:
    // Sampling at 0 puts each tween back at its start value before it plays, so a burst that
    // already ran to its end does not begin from its final look. The tweens are looked up at each
    // enabling, so one added after this component is replayed too.
    void OnEnable() override {
        for (const Ref<engine::Tween>& tween : gameObject().GetComponents<engine::Tween>()) {
            tween->Sample(0.0f);
            tween->PlayForward();
        }
    }
};

// The character shown on the menu stands at rest until a run takes it over.
class IdleOnTheMenu : public engine::Behaviour {
public:
    // A copy of the screen's mainMenuCharacters, taken while the menu is built. Later changes to
    // the screen's list do not reach it.
    std::vector<Ref<GameObject>> models;

protected:
    // After the screen's own start has shown the selected one.
    void Start() override {
        // Empty references, hidden models and models without an Animation are skipped, so only the
        // character visible at this moment starts its "Idle" clip. One switched on later gets no
        // clip from here.
        for (const Ref<GameObject>& model : models) {
            if (!model || !model->activeSelf()) continue;
            const Ref<engine::Animation> clips = model->GetComponent<engine::Animation>();
            if (!clips) continue;
            clips->Play("Idle");
        }
    }
};

// A number that changes grows for a moment and settles, so the change is seen.
class BumpOnChange : public engine::Behaviour {
protected:
    // The tween shrinks from 1.3 to the normal size, so its end is the resting state. Sampling it
    // at 1 here leaves the number at normal size until the first change.
    void Awake() override {
        bump_ = gameObject().AddComponent<engine::ScaleTransition>();
        bump_->from = glm::vec3(1.3f);
        bump_->to = glm::vec3(1.0f);
        bump_->duration = 0.25f;
        bump_->ease = engine::Ease::QuadOut;
        bump_->Sample(1.0f);
    }
    // Polls the label instead of being told of changes, so whoever writes the text needs no
    // knowledge of the bump. It needs a Text on the same object, since the lookup is used without
    // a check.
    void LateUpdate() override {
        const std::string& now = GetComponent<engine::Text>()->text;
        if (now == shown_) return;
        // The first text seen is recorded without a bump, so the menu does not open with its
        // numbers jumping. For example, first "250" stays still, then "300" restarts the tween at
        // 1.3.
        const bool first = shown_.empty();
        shown_ = now;
        if (first) return;
        bump_->Sample(0.0f);
        bump_->PlayForward();
    }

private:
    Ref<engine::ScaleTransition> bump_;
    // The text last seen by LateUpdate; empty means that none has been seen yet, so a label that
    // passes through an empty text also takes its next value without a bump.
    std::string shown_;
};

// A speaker, with sound waves when on and a cross when off, white on clear.
engine::Sprite SoundSprite(bool on) {
    // The shapes below are written in pixels of a 64-pixel square, with 32 as the middle row, so
    // changing this side alone would misplace them.
    constexpr int kSide = 64;
    auto texture = std::make_shared<engine::Texture>();
    texture->name = on ? "SoundOn" : "SoundOff";
    texture->width = kSide;
    texture->height = kSide;
    texture->repeat = false;
    // Every byte starts at 255, which makes all pixels opaque white. The loop then writes only the
    // fourth byte of each pixel, its alpha, so the shape is cut out and can be tinted.
    texture->pixels.assign(static_cast<std::size_t>(kSide * kSide * 4), 255);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The half moves the test to the middle of the pixel. It makes fy run from -31.5 to
            // 31.5, and as all the shapes mirror about 0, the picture is the same whichever way up
            // the rows are read.
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f - 32.0f;
            const bool box = fx >= 6.0f && fx <= 18.0f && std::abs(fy) <= 9.0f;
            // The cone opens one pixel up and down for each pixel to the right: half height 9
            // where it meets the box at 18, and 25 at its right edge at 34.
            const bool cone = fx > 18.0f && fx <= 34.0f && std::abs(fy) <= 9.0f + (fx - 18.0f);
            bool mark = false;
            if (on) {
                const float r = std::hypot(fx - 30.0f, fy);
                // Two rings around the point (30, 0), 14 to 19 and 24 to 29 pixels out. The limit
                // of 0.75 of the radius trims them to arcs facing right, and starting past 38
                // keeps a gap after the cone, which ends at 34.
                mark = fx > 38.0f && ((r > 14.0f && r < 19.0f) || (r > 24.0f && r < 29.0f)) && std::abs(fy) < r * 0.75f;
            } else {
                // The cross is centred 49 pixels across. A pixel belongs to it when it lies in the
                // 22-pixel square around that centre and within 3.5 pixels, measured sideways, of
                // either diagonal.
                const float u = fx - 49.0f;
                mark = std::abs(u) <= 11.0f && std::abs(fy) <= 11.0f && (std::abs(u - fy) < 3.5f || std::abs(u + fy) < 3.5f);
            }
            texture->pixels[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = (box || cone || mark) ? 255 : 0;
        }
    }
    return {texture, {}, glm::vec4(0.0f)};
}

// No sprite is set here; the caller passes the image on to the screen. It takes no presses, so an
// icon lying on a button does not block that button.
engine::Image& Icon(GameObject& parent, const std::string& name, const Box& box) {
    auto& image = Placed(parent, name, box).AddComponent<engine::Image>();
    image.raycastTarget = false;
    return image;
}

// A dark rounded pill with an icon on its left and a number.
engine::Text& Pill(GameObject& root, const std::string& name, float left, float width, const glm::vec4& iconColour,
                   const std::string& glyph) {
    // `left` is the pill's left edge, but a Box is placed by its centre, so half the width is
    // added: left 200 and width 330 give a centre at 365.
    GameObject& pill = Placed(root, name, {{0.0f, 1.0f}, {width, kPillHeight}, {left + width * 0.5f, kTopRow}});
    Round(pill, kPill);
    pill.GetComponent<engine::Image>()->raycastTarget = false;
    const Box icon{{0.0f, 0.5f}, glm::vec2(84.0f), {54.0f, 0.0f}};
    // An empty glyph selects the drawn coin, and iconColour then has no effect.
    if (glyph.empty()) {
        CoinIcon(pill, icon);
    } else {
        Write(Stretched(Disc(pill, "Icon", icon, iconColour), "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), glyph, 50, kWhite);
    }
    // The icon covers 12 to 96 from the pill's left edge (centre 54, side 84), so the left inset
    // of 104 keeps the number 8 clear of it. The label's object is called `name` plus "Text".
    engine::Text& number =
        Write(Stretched(pill, name + "Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {104.0f, 0.0f}, {-22.0f, 0.0f}), "0", 56, kWhite);
    number.alignment = engine::TextAnchor::MiddleRight;
    number.gameObject().AddComponent<BumpOnChange>();
    return number;
}

// A gentle pulse the screen switches on while something waits behind the button.
void AddPulse(GameObject& button) {
    // One swing takes 0.45 seconds and ping-pong brings it back, so a whole pulse lasts 0.9. The
    // tween starts disabled, and BuildTray gives the screen the button rather than this tween, so
    // the tween has to be reached through the button.
    auto& pulse = button.AddComponent<engine::ScaleTransition>();
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(1.08f);
    pulse.duration = kPulseSeconds;
    pulse.ease = engine::Ease::QuadInOut;
    pulse.loop = engine::TweenLoop::PingPong;
    pulse.SetEnabled(false);
}

// Two beats of swelling on the Play button, then four seconds of rest, over and over, to
// draw the eye to it without nagging.
void AddPlayPulse(GameObject& button) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Beats";
    clip->length = 2.0f * kBeatSeconds;
    clip->loop = false;  // it ends at the button's own size, before the rest begins
    std::vector<engine::AnimationTrack::Key> keys;
    // Each beat adds a key at normal size and one at the peak, 40% into the beat: size 1 at 0 and
    // 0.6 seconds, 1.07 at 0.24 and 0.84.
    for (const float beat : {0.0f, kBeatSeconds}) {
        keys.push_back({beat, glm::vec3(1.0f)});
        keys.push_back({beat + kBeatSeconds * 0.4f, glm::vec3(1.07f)});
    }
    // Closes the second beat at 1.2 seconds. Without this key the track would end on its 1.07
    // peak, and as the clip does not loop, the button would have nothing to bring it back to its
    // own size.
    keys.push_back({2.0f * kBeatSeconds, glm::vec3(1.0f)});
    clip->tracks.push_back({"", engine::AnimationTrack::Property::LocalScale, keys});
    auto& beats = button.AddComponent<engine::Animation>();
    beats.AddClip(clip);
    // Has to equal the clip's name set above, as the default clip is chosen by name.
    beats.defaultClip = "Beats";
    // Comes to 1.4 seconds, 0.2 more than the clip's 1.2, so the time given here falls after the
    // last beat has finished.
    button.AddComponent<AnimationCompleted>().timeOfAnim = 2.0f * kBeatSeconds + 0.2f;
}

// A red "!" at the corner of a button.
GameObject& AddSplash(GameObject& button) {
    // The disc's centre lies 14 left of and 10 below the button's top right corner, so with its
    // radius of 35 it sticks out 21 to the right and 25 above. It stays hidden until the screen
    // shows it.
    GameObject& splash = Disc(button, "Splash", {{1.0f, 1.0f}, glm::vec2(70.0f), {-14.0f, -10.0f}}, kSplashRed);
    Write(Stretched(splash, "Mark", {0.0f, 0.0f}, {1.0f, 1.0f}), "!", 48, kWhite);
    splash.SetActive(false);
    return splash;
}

// The row is laid out by hand from the left edge: menu button 30 to 170, coins 200 to 530, best
// 545 to 835, charges 850 to 1050. Widening one item means moving those to its right.
void BuildTopBar(GameObject& root, ::MainMenuScreen& screen, const Menu& menu) {
    // The coin label goes in first and the best score second, so code that picks these labels by
    // index depends on the order of these two lines.
    screen.lifeTimecoins.emplace_back(Pill(root, "Coins", 200.0f, 330.0f, kGoldRim, ""));
    screen.lifeTimecoins.emplace_back(Pill(root, "Best", 545.0f, 290.0f, kBestPurple, "\u2605"));
    // The charges are a button of their own: a press opens the charge popup.
    GameObject& charges = AddButton(root, "UnicornButton", "0", kUnicornLook,
                                    {{0.0f, 1.0f}, {200.0f, kPillHeight + 20.0f}, {950.0f, kTopRow}}, 56,
                                    [menu] { menu->DoubleTapPowerCallBack(); });
    // These lookups rely on AddButton naming its parts "Face" and, inside that, "Label". The
    // results are used unchecked, so renaming either part breaks this.
    GameObject& face = *charges.FindChild("Face");
    engine::Text& count = *face.FindChild("Label")->GetComponent<engine::Text>();
    count.alignment = engine::TextAnchor::MiddleRight;
    count.gameObject().AddComponent<BumpOnChange>();
    // The label spans the whole face, so right alignment with a margin of 24 is what keeps a short
    // count away from the icon, which covers 12 to 96 on the left.
    face.FindChild("Label")->GetComponent<engine::RectTransform>()->SetStretched({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f},
                                                                                 {-24.0f, 0.0f});
    GameObject& icon = Disc(face, "Icon", {{0.0f, 0.5f}, glm::vec2(84.0f), {54.0f, 0.0f}}, Rgb(0xC94F98));
    Write(Stretched(icon, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u265E", 50, kWhite);
    screen.unicornPurchaseNo = count;

    AddButton(root, "MenuButton", "\u2630", kSideLook, {{0.0f, 1.0f}, glm::vec2(kMenuButtonSide), {100.0f, kTopRow}}, 64,
              [menu] { menu->MenuBtnCallBack(); });
    // Whether sound is on, in a disc of its own under the menu button.
    constexpr float kBadgeSide = 76.0f;
    // The centre is reckoned down from the menu button: -100 - 70 - 14 - 38 = -222. The disc thus
    // starts 14 below the button and ends at -260, and BuildSideMenu begins its column below that.
    GameObject& badge = Disc(root, "SoundBadge",
                             {{0.0f, 1.0f}, glm::vec2(kBadgeSide), {100.0f, kTopRow - kMenuButtonSide * 0.5f - 14.0f - kBadgeSide * 0.5f}},
                             kPill);
    // A second sound image beside the one on the side menu's Sound button. This one belongs to the
    // top bar, so it can be seen while the side menu is away.
    screen._SoundImage1 = Icon(badge, "SoundState", {{0.5f, 0.5f}, glm::vec2(52.0f)});
}

void BuildTitle(GameObject& root) {
    const Box name{{0.5f, 1.0f}, {1000.0f, 190.0f}, {0.0f, -330.0f}};
    // The shadow is the same box moved 6 right and 8 down. It is made before the title so that the
    // title lies over it.
    Write(Placed(root, "TitleShadow", {name.anchor, name.size, name.position + glm::vec2(6.0f, -8.0f)}), "Lane Dash", 128,
          kShadow);
    Write(Placed(root, "Title", name), "Lane Dash", 128, kWhite);
}

// Store, characters, missions and daily in a tray under the runner's feet.
void BuildTray(GameObject& items, ::MainMenuScreen& screen, const Menu& menu) {
    constexpr float kGap = 20.0f;
    // The height is three gaps and two rows, 3 * 20 + 2 * 150 = 360, so the tray reaches from 30
    // to 390 above the bottom edge. A third row needs this sum changed as well.
    GameObject& tray = Stretched(items, "MenuTray", {0.0f, 0.0f}, {1.0f, 0.0f}, {40.0f, 30.0f},
                                 {-40.0f, 30.0f + 3.0f * kGap + 2.0f * kTrayButtonHeight});
    Round(tray, Rgb(0x23306B, 0.85f));
    const auto place = [&](const char* name, const char* label, int column, int row, void (::MainMenuScreen::*call)()) -> GameObject& {
        // Row 0 is the lower one: its centre is 20 + 75 = 95 above the tray's bottom, and row 1 is
        // 170 higher at 265. The columns are centred on the quarter points of the tray's width.
        const Box box{{column == 0 ? 0.25f : 0.75f, 0.0f},
                      {470.0f, kTrayButtonHeight},
                      {0.0f, kGap + kTrayButtonHeight * 0.5f + static_cast<float>(row) * (kGap + kTrayButtonHeight)}};
        // The press handler copies the menu reference and the member pointer. It outlives this
        // function, so it must not hold on to the local names that `place` itself captures by
        // reference.
        return AddButton(tray, name, label, kMenuLook, box, 52, [menu, call] { ((*menu).*call)(); });
    };
    place("StoreButton", "\u2605 Store", 0, 1, &::MainMenuScreen::StoreCallBack);
    place("CharactersButton", "\u263A Characters", 1, 1, &::MainMenuScreen::CharacterSelectCallBack);
    GameObject& missions = place("MissionsButton", "\u2691 Missions", 0, 0, &::MainMenuScreen::MissionsBtnCallBack);
    GameObject& daily = place("DailyChallengeButton", "\u2600 Daily", 1, 0, &::MainMenuScreen::DailyChallengeBtnCallBack);
    AddPulse(missions);
    AddPulse(daily);
    // The pulse on each of these two buttons starts off, and the screen needs the buttons to reach
    // it. Only missions also gets the red mark.
    screen.missionBtn = missions;
    screen.missionCompleteSplash = AddSplash(missions);
    screen.dailyChallengeBtn = daily;
}

// The side menu's buttons wait off the left edge and slide in below the menu button and its
// sound badge.
void BuildSideMenu(GameObject& root, ::MainMenuScreen& screen, const Menu& menu, GameObject& moreGames, GameObject& settings) {
    struct Entry {
        const char* name;
        const char* label;
        std::function<void()> call;
    };
    // The two entries that open a panel keep a reference to it, so both panels have to be built
    // before this function is called.
    const Entry entries[] = {
        {"SettingsButton", "\u2699 Settings",
         [menu, panel = Ref<GameObject>(settings)] {
             menu->MenuBtnCallBack();  // the side menu makes way for the panel
             panel->SetActive(true);
             menu->Setting();
         }},
        {"SoundButton", "      Sound", [menu] { menu->Sound(); }},
        {"ConsentButton", "\u2602 Privacy", [menu] { menu->OnWithdrawButtonClicked(); }},
        {"RateButton", "\u2665 Rate us", [menu] { menu->LikeBtnCallBack(); }},
        {"MoreGamesButton", "\u25A6 More games",
         [menu, panel = Ref<GameObject>(moreGames)] {
             menu->MenuBtnCallBack();  // the side menu makes way for the panel
             panel->SetActive(true);
             menu->MoreGamesBtnCallBack();
         }},
        {"LeaderboardButton", "\u265B Leaders", [menu] { menu->LeaderBordCall(); }},
    };
    // The centre of the first button. With half its height of 70 its top is at 280, which leaves
    // 20 below the sound badge ending at 260; each further button is 160 lower, at 510, 670 and so
    // on.
    float down = 350.0f;
    for (const Entry& entry : entries) {
        const glm::vec2 shown{40.0f + kSideButtonWidth * 0.5f, -down};
        // A centre at -460 with a half width of 230 puts the right edge at -230, fully off the
        // screen. The shown position has its left edge at 40.
        const glm::vec2 hidden{-kSideButtonWidth, -down};
        GameObject& button = AddButton(root, entry.name, entry.label, kSideLook,
                                       {{0.0f, 1.0f}, {kSideButtonWidth, kSideButtonHeight}, hidden}, 50, entry.call);
        // The button is already placed at the tween's start, so it does not jump when the slide
        // begins. Nothing here plays the slide; the screen receives the tweens in the order of the
        // entries.
        auto& slide = button.AddComponent<engine::MoveTransition>();
        slide.from = hidden;
        slide.to = shown;
        slide.duration = kSideSlideSeconds;
        slide.ease = engine::Ease::QuadOut;
        screen.btns.emplace_back(slide);
        // Turning the name into a string compares the letters rather than two pointers. The name
        // must match the entry above, or the screen's _SoundImage is never set here; the spaces
        // leading that entry's label leave room for the icon.
        if (std::string(entry.name) == "SoundButton") {
            screen._SoundImage = Icon(button, "SoundIcon", {{0.0f, 0.5f}, glm::vec2(70.0f), {80.0f, 6.0f}});
        }
        down += kSideButtonHeight + 20.0f;
    }
}

// A card over a dimmed backdrop, hidden until the screen shows it.
GameObject& HiddenPopup(GameObject& root, const std::string& name, const std::string& title, glm::vec2 size,
                        GameObject*& card) {
    // The full-screen popup is returned for switching on and off, while `card` receives the
    // visible card for the caller to fill. The card pointer is valid on return even though the
    // popup is hidden.
    GameObject& popup = Stretched(root, name, {0.0f, 0.0f}, {1.0f, 1.0f});
    card = &PopupCard(popup, title, size);
    popup.SetActive(false);
    popup.AddComponent<PlayOnEnable>();
    return popup;
}

// Words across a card, `down` below its top, as many lines as they have.
GameObject& Line(GameObject& card, const std::string& name, const std::string& words, float down, int size = 48) {
    // The box height follows the line breaks in the words: two lines at size 46 give 2 * 46 * 1.4
    // + 20 = 148.8. It is worked out once, so longer text set later does not enlarge the box.
    const auto lines = static_cast<float>(std::count(words.begin(), words.end(), '\n') + 1);
    const float height = lines * static_cast<float>(size) * 1.4f + 20.0f;
    GameObject& line = Stretched(card, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {50.0f, -down - height}, {-50.0f, -down});
    Write(line, words, size, kScreenBlue);
    return line;
}

// The offer is a child of the overlay and is left switched on, so showing the overlay shows both
// unless the screen turns the offer off. "Loading…" sits outside the offer and remains without it.
void BuildLoading(GameObject& root, ::MainMenuScreen& screen, const Menu& menu) {
    GameObject& loading = Stretched(root, "Loading", {0.0f, 0.0f}, {1.0f, 1.0f});
    Fill(loading, Rgb(0x16204F, 0.94f));
    Write(Placed(loading, "LoadingText", {{0.5f, 0.0f}, {900.0f, 140.0f}, {0.0f, 260.0f}}), "Loading\u2026", 72, kWhite);
    GameObject& offer = Stretched(loading, "Offer2x", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& card = PopupCard(offer, "Double coins!", {920.0f, 960.0f});
    CoinIcon(card, {{0.5f, 1.0f}, glm::vec2(170.0f), {-70.0f, -300.0f}});
    Write(Placed(card, "Times2", {{0.5f, 1.0f}, {200.0f, 140.0f}, {90.0f, -300.0f}}), "\u00D72", 100, kGoldRim);
    Line(card, "Words", "Watch a video and every\ncoin of this run counts twice", 420.0f, 46);
    AddButton(card, "Watch2xButton", "\u25B6 Watch video", kVideoLook, {{0.5f, 0.0f}, {640.0f, 170.0f}, {0.0f, 300.0f}}, 60,
              [menu] { menu->onRewarded2xClciked(); });
    AddButton(card, "No2xButton", "No, thanks", kBackLook, {{0.5f, 0.0f}, {480.0f, 140.0f}, {0.0f, 120.0f}}, 52,
              [menu] { menu->NoButtonClicked(); });
    // The offer is not made by HiddenPopup, which adds this to its own popups, so it is added by
    // hand.
    offer.AddComponent<PlayOnEnable>();
    loading.SetActive(false);
    screen.Loading = loading;
    screen.popup2xLoading = offer;
}

// The free-coins reward and the burst of coins that flies from it to the balance.
void BuildFreeCoins(GameObject& root, ::MainMenuScreen& screen, const Menu& menu) {
    GameObject* card = nullptr;
    GameObject& popup = HiddenPopup(root, "FreeCoinsReward", "Free coins!", {860.0f, 760.0f}, card);
    CoinIcon(*card, {{0.5f, 1.0f}, glm::vec2(160.0f), {-110.0f, -300.0f}});
    // The amount is read from the screen's constant, so the label follows when the reward is
    // changed.
    Write(Placed(*card, "Amount", {{0.5f, 1.0f}, {300.0f, 140.0f}, {100.0f, -300.0f}}),
          "+" + std::to_string(::MainMenuScreen::kFreeCoinsReward), 96, kGoldRim);
    AddButton(*card, "CollectCoinsButton", "Collect", kRunAgainLook, {{0.5f, 0.0f}, {560.0f, 170.0f}, {0.0f, 140.0f}}, 60,
              [menu] { menu->EarnCoinPanelAcceptButton(); });
    // Fully transparent, so it draws nothing; it gives the screen an Image on the popup object to
    // hold.
    screen.rewardImageAfterVideoCompleted = popup.AddComponent<engine::Image>();
    screen.rewardImageAfterVideoCompleted->color = glm::vec4(0.0f);

    // From the reward's coin up to the balance pill, along a curve.
    const glm::vec2 start{-110.0f, 80.0f};
    const glm::vec2 end{-190.0f, 860.0f};
    for (int i = 0; i < ::MainMenuScreen::kBurstPictures; ++i) {
        // Runs from one step past the start to exactly 1, so no coin covers the reward's own and
        // the last one lands on the end point.
        const float t = static_cast<float>(i + 1) / static_cast<float>(::MainMenuScreen::kBurstPictures);
        // The sine bows the straight path to the right by up to 260 halfway and by nothing at the
        // end. At t = 0.5 the middle point (-150, 470) becomes (110, 470).
        const glm::vec2 at = glm::mix(start, end, t) + glm::vec2(260.0f * std::sin(t * 3.14159f), 0.0f);
        GameObject& coin = CoinIcon(popup, {{0.5f, 0.5f}, glm::vec2(80.0f), at});
        coin.SetName("BurstCoin" + std::to_string(i));
        coin.SetActive(false);
        // Stored in path order from the reward to the balance, one for each of kBurstPictures, and
        // each coin starts hidden.
        screen.coinsAnimationImages.emplace_back(coin.GetComponent<engine::Image>());
    }
}

void BuildWithdraw(GameObject& root, ::MainMenuScreen& screen, const Menu& menu) {
    GameObject* card = nullptr;
    // Despite its name, SettingsPopup holds this consent withdrawal popup; the settings panel is a
    // separate object made by BuildSettingsPanel.
    screen.SettingsPopup = HiddenPopup(root, "WithdrawConsent", "Privacy", {900.0f, 900.0f}, card);
    screen.trackingChoicesButton = AddButton(*card, "TrackingChoicesButton", "Tracking choices", kMenuLook,
                                             {{0.5f, 1.0f}, {640.0f, 140.0f}, {0.0f, -290.0f}}, 50,
                                             [menu] { menu->OnTrackingChoicesClicked(); });
    Line(*card, "Question", "Withdraw your consent\nto personalised ads?", 430.0f);
    AddButton(*card, "WithdrawYesButton", "Yes", kCloseLook, {{0.25f, 0.0f}, {340.0f, 150.0f}, {30.0f, 130.0f}}, 56,
              [menu] { menu->OnSettingsYesClicked(); });
    AddButton(*card, "WithdrawNoButton", "No", kRunAgainLook, {{0.75f, 0.0f}, {340.0f, 150.0f}, {-30.0f, 130.0f}}, 56,
              [menu] { menu->OnSettingsNoClicked(); });
}

void BuildConsent(GameObject& root, ::MainMenuScreen& screen, const Menu& menu) {
    GameObject* card = nullptr;
    screen.GDPRPopup = HiddenPopup(root, "GDPRPopup", "Your privacy", {940.0f, 1100.0f}, card);
    Line(*card, "Words", "We show ads and count plays\nto keep the game free.\nMay we personalise them?", 220.0f, 44);
    AddButton(*card, "PrivacyPolicyButton", "Privacy policy", kBackLook, {{0.5f, 0.0f}, {560.0f, 140.0f}, {0.0f, 560.0f}}, 48,
              [] { OpenLink(GameLinks::current.privacyPolicy); });
    screen.AccetptButton = AddButton(*card, "AcceptButton", "\u2713 Accept", kRunAgainLook,
                                     {{0.5f, 0.0f}, {560.0f, 160.0f}, {0.0f, 360.0f}}, 58, [menu] { menu->OnConsentAccepted(); });
    // Takes the same place and height as the Accept button, so the two are meant to be shown one
    // at a time. It starts hidden, and the screen holds both.
    GameObject& accepted = Placed(*card, "Accepted", {{0.5f, 0.0f}, {700.0f, 160.0f}, {0.0f, 360.0f}});
    Write(accepted, "\u2713 Thank you!", 58, kTickGreen);
    accepted.SetActive(false);
    screen.AfterAccetpt = accepted;
    screen.OkButton = AddButton(*card, "ConsentOkButton", "OK", kBackLook, {{0.5f, 0.0f}, {420.0f, 150.0f}, {0.0f, 140.0f}}, 56,
                                [menu] { menu->OnConsentConfirmed(); });
}

GameObject& BuildMoreGames(GameObject& root) {
    struct Tile {
        const char* id;
        const char* title;
        ButtonLook look;
    };
    // The id is what GameClicked receives, while the title is only the text on the button, so a
    // title can be reworded freely.
    const Tile tiles[] = {{"skyhop", "Sky Hop", kPlayLook}, {"tilepop", "Tile Pop", kMenuLook}, {"marbledrift", "Marble Drift", kVideoLook}};
    GameObject* card = nullptr;
    GameObject& panel = HiddenPopup(root, "MoreGamesPanel", "More games", {920.0f, 1120.0f}, card);
    auto& games = panel.AddComponent<MoreGames>();
    const Ref<MoreGames> more = games;
    // A star twinkles by the title for as long as the panel is open.
    Twinkle(*card, "MoreGamesTwinkle", {{1.0f, 1.0f}, glm::vec2(110.0f), {-90.0f, -90.0f}}, kGold,
            panel.AddComponent<SpriteAnimationMoreGame>());
    // Tiles are 170 high in steps of 200, so three end 820 below the card's top. The Close button
    // begins at 935, and a fourth tile, from 850 to 1020, would run into it.
    float down = 250.0f;
    int index = 0;
    for (const Tile& tile : tiles) {
        AddButton(*card, "GameTile" + std::to_string(index++), tile.title, tile.look,
                  {{0.5f, 1.0f}, {700.0f, 170.0f}, {0.0f, -down - 85.0f}}, 60, [more, id = std::string(tile.id)] { more->GameClicked(id); });
        down += 200.0f;
    }
    AddButton(*card, "MoreGamesCloseButton", "\u2715 Close", kCloseLook, {{0.5f, 0.0f}, {480.0f, 150.0f}, {0.0f, 110.0f}}, 56,
              [more] { more->OnMoreGamesCross(); });
    return panel;
}

// The board of best runs: a line for each place with its Watch and Export buttons.
static_assert(BestRuns::kCharacters == kCharacterCount);

GameObject& BuildBestRuns(GameObject& root) {
    GameObject* card = nullptr;
    GameObject& panel = HiddenPopup(root, "BestRunsPanel", "Best runs", {1000.0f, 1640.0f}, card);
    auto& board = panel.AddComponent<BestRunsPanel>();
    const Ref<BestRunsPanel> runs = board;
    // The assertion above ties the number of names to BestRuns::kCharacters, so both sides have to
    // change together when a character is added.
    board.characterNames.assign(kCharacterNames.begin(), kCharacterNames.end());
    constexpr float kTop = 210.0f;
    constexpr float kRow = 118.0f;
    for (std::size_t i = 0; i < BestRuns::kKept; ++i) {
        // Places count from 1 while the button names count from 0: the row "BestRun1" holds
        // "WatchRun0" and "ExportRun0", and both call the board with place 1.
        const int place = static_cast<int>(i) + 1;
        const float down = kTop + static_cast<float>(i) * kRow;
        // Each row takes 118 and leaves 8 of it empty: the first spans 210 to 320 below the card's
        // top, the second 328 to 438.
        GameObject& row = Stretched(*card, "BestRun" + std::to_string(place), {0.0f, 1.0f}, {1.0f, 1.0f},
                                    {40.0f, -down - kRow + 8.0f}, {-40.0f, -down});
        Round(row, Rgb(0x23306B, 0.08f));
        // Watch begins 325 from the row's right edge (centre 250, half width 75), so the inset of
        // 330 ends the words 5 before it.
        GameObject& words = Stretched(row, "BestRunWords", {0.0f, 0.0f}, {1.0f, 1.0f}, {20.0f, 0.0f}, {-330.0f, 0.0f});
        engine::Text& text = Write(words, "", 30, kScreenBlue);
        text.alignment = engine::TextAnchor::MiddleLeft;
        GameObject& watch = AddButton(row, "WatchRun" + std::to_string(i), "▶ Watch", kMenuLook,
                                      {{1.0f, 0.5f}, {150.0f, 86.0f}, {-250.0f, 0.0f}}, 30, [runs, place] { runs->Watch(place); });
        GameObject& exported = AddButton(row, "ExportRun" + std::to_string(i), "⇩ Export", kBackLook,
                                         {{1.0f, 0.5f}, {150.0f, 86.0f}, {-85.0f, 0.0f}}, 30, [runs, place] { runs->Export(place); });
        // Element i belongs to place i + 1, and the four values have to stay in the order of the
        // line's fields.
        board.lines.push_back({row, text, watch, exported});
    }
    // Lies over the area of the first rows, so it reads properly only while those rows are hidden.
    board.empty = Line(*card, "BestRunsEmpty", "No run yet: play one!", kTop + 40.0f).GetComponent<engine::Text>();
    // Starts below ten rows, at 210 + 1180 + 10 = 1400. The 10 is written out rather than taken
    // from kKept, so the two have to be kept in step.
    board.notice = Line(*card, "BestRunsNotice", " ", kTop + 10.0f * kRow + 10.0f, 28).GetComponent<engine::Text>();
    AddButton(*card, "BestRunsCloseButton", "\u2715 Close", kCloseLook, {{0.5f, 0.0f}, {480.0f, 130.0f}, {0.0f, 90.0f}}, 52,
              [runs] { runs->Close(); });
    return panel;
}

// Sparkles over the balance when a reward is collected.
GameObject& BuildDoneParticle(GameObject& root) {
    // 365 is the centre of the coins pill, 200 + 330 / 2, with the same top left anchor and row.
    // Moving that pill means moving this too.
    GameObject& burst = Placed(root, "DoneParticle", {{0.0f, 1.0f}, glm::vec2(360.0f), {365.0f, kTopRow}});
    for (int i = 0; i < 8; ++i) {
        // Eight steps of 45 degrees make a full circle of radius 130. Scaling the parent spreads
        // the ring as well as the glyphs, from a radius of 39 to 156.
        const float angle = static_cast<float>(i) * 3.14159f / 4.0f;
        const glm::vec2 at = 130.0f * glm::vec2(std::cos(angle), std::sin(angle));
        Write(Placed(burst, "Sparkle", {{0.5f, 0.5f}, glm::vec2(80.0f), at}), "\u2726", 56, kGold);
    }
    auto& grow = burst.AddComponent<engine::ScaleTransition>();
    grow.from = glm::vec3(0.3f);
    grow.to = glm::vec3(1.2f);
    grow.duration = 0.5f;
    grow.ease = engine::Ease::QuadOut;
    burst.AddComponent<PlayOnEnable>();
    burst.SetActive(false);
    return burst;
}

}  // namespace

engine::Template MainMenu() {
    return {std::string(ToString(ScreenState::MainMenu)), [](GameObject& root) {
                root.SetLayer(kInterfaceLayer);
                auto& screen = root.AddComponent<::MainMenuScreen>();
                screen.state = ScreenState::MainMenu;
                // The button handlers copy this reference instead of keeping the bare `screen`, as
                // they are called long after this builder has returned.
                const Menu menu = screen;
                // The runner standing on the track is the selected character.
                if (PlayerScript::instance) screen.mainMenuCharacters = PlayerScript::instance->players;
                // Copies the list, so it has to follow the line that fills it. With no
                // PlayerScript instance that line is skipped.
                root.AddComponent<IdleOnTheMenu>().models = screen.mainMenuCharacters;
                screen._SoundOnSprite = SoundSprite(true);
                screen._SoundOffSprite = SoundSprite(false);

                // No background: the runner and the track stay in view between the title and Play.
                GameObject& items = Stretched(root, "MainItems", {0.0f, 0.0f}, {1.0f, 1.0f});
                // The screen can put the title, tray, Play button, top bar and side menu away
                // together through this one object, leaving the popups on the root unaffected.
                screen.mainitmes = items;
                BuildTitle(items);
                BuildTray(items, screen, menu);
                GameObject& play = AddButton(items, "PlayButton", "\u25B6 Play", kPlayLook,
                                             {{0.5f, 0.0f}, {700.0f, 240.0f}, {0.0f, 1010.0f}}, 104, [menu] { menu->PlayButtonClicked(); });
                AddPlayPulse(play);
                AddButton(items, "FreeCoinsButton", "\u25B6 Free coins", kVideoLook,
                          {{1.0f, 1.0f}, {400.0f, 140.0f}, {-240.0f, -560.0f}}, 48, [menu] { menu->RewardedBtnClick(); })
                    .AddComponent<VideoButton>();
                BuildTopBar(items, screen, menu);
                // Built before the side menu, whose buttons capture this panel and the settings
                // panel. Both hang on the root after "MainItems", so they still lie over the side
                // menu.
                GameObject& moreGames = BuildMoreGames(root);
                screen.bestRunsPanel = BuildBestRuns(root);
                GameObject& settings = BuildSettingsPanel(root);
                BuildSideMenu(items, screen, menu, moreGames, settings);
                BuildFreeCoins(root, screen, menu);
                screen.doneParticle = BuildDoneParticle(root);
                BuildWithdraw(root, screen, menu);
                BuildLoading(root, screen, menu);
                BuildConsent(root, screen, menu);
                // Over everything: it waits for an answer.
                screen.trackingConsent = AddConsentScreen(root);
                // Starts hidden, and the reference kept in trackingConsent is what lets the screen
                // show it.
                screen.trackingConsent->SetActive(false);
            }};
}

}  // namespace content
