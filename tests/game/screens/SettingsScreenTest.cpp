/*
 * Works the settings panel as a player would, with taps on the bars, button presses and the back
 * key, and follows a choice into the stored preference, the running system and what the panel
 * shows. Loading again on the same preferences then shows that the choice lasts. The palette tests
 * also put a set of hurdles and pickups on the track and compare their colours entry by entry,
 * with the Lookouts table telling which of them must change.
 */
#include "engine/core/Engine.h"
#include "game/screens/menus/SettingsScreen.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/ColourPalette.h"
#include "tests/game/screens/MainMenuFixture.h"
#include "tests/game/support/TrackLookouts.h"

namespace {

class Settings : public MainMenuFixture {
protected:
    // Starts from the main menu, as the settings button is reached through the menu that the first
    // press opens. Each press gets 0.4 seconds before the next step relies on its result.
    void Open() {
        ASSERT_TRUE(Press("MenuButton"));
        RunSeconds(0.4);
        ASSERT_TRUE(Press("SettingsButton"));
        RunSeconds(0.4);
        ASSERT_TRUE(Visible("SettingsPanel"));
    }
    engine::Slider& Slider(const std::string& name) { return *Find(name)->GetComponent<engine::Slider>(); }
    // A finger taps the bar at this share of its length.
    void TapBar(const std::string& name, float share) {
        // Lays the screen out first so that the bar's rect is in the pixels the finger uses. The
        // tap is at half the bar's height, and a share of 0.75 puts it three quarters along.
        ui.Layout({1080.0f, 1920.0f});
        const glm::vec2 at = Find(name)->GetComponent<engine::RectTransform>()->rect().PointAt({share, 0.5f});
        input->FingerDown(0, at);
        RunFrames(1);
        input->FingerUp(0, at);
        RunFrames(1);
    }
    // Asks the audio system, not the preferences, so it tells which volume is in force.
    float Group(engine::AudioGroup group) { return audio->groupVolume(group); }
};

TEST_F(Settings, TheSlidersShowTheStoredVolumesAndAMoveIsStoredAndHeardAtOnceAndAtTheNextStart) {
    prefs.SetFloat(SoundManager::kMusicVolumeKey, 0.25f);
    prefs.SetFloat(SoundManager::kEffectsVolumeKey, 7.0f);  // damaged: read as the loudest
    Load();
    // Checked before Open: the stored volumes must apply without the panel ever being shown.
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Music), 0.25f) << "applied at start";
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 1.0f);
    Open();
    EXPECT_FLOAT_EQ(Slider("MusicSlider").value(), 0.25f);
    EXPECT_FLOAT_EQ(Slider("EffectsSlider").value(), 1.0f);

    TapBar("MusicSlider", 0.75f);
    TapBar("EffectsSlider", 0.0f);
    // A tap may land slightly off the share asked for, so anything from 0.73 to 0.77 will do. The
    // very start of the bar must give exactly 0.
    EXPECT_NEAR(prefs.GetFloat(SoundManager::kMusicVolumeKey), 0.75f, 0.02f);
    EXPECT_NEAR(Group(engine::AudioGroup::Music), 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 0.0f);
    // A group's volume acts on the sources assigned to it, so these two lines tie the sliders to
    // the sources that play music and effects.
    EXPECT_EQ(SoundManager::Instance()->BGM->group, engine::AudioGroup::Music);
    EXPECT_EQ(SoundManager::Instance()->oneshot->group, engine::AudioGroup::Effects);

    // The audio system outlives Load and would still hold about 0.75. Moving it to 1 first means
    // that only reading the preference can bring 0.75 back.
    audio->SetGroupVolume(engine::AudioGroup::Music, 1.0f);  // as a new process starts
    Load();
    EXPECT_NEAR(Group(engine::AudioGroup::Music), 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 0.0f);
}

TEST_F(Settings, ReducedMotionShortensTransitionsAtOnceAndFromTheNextStart) {
    Load();
    EXPECT_FLOAT_EQ(ui.transitionScale, 1.0f);
    Open();
    // Looks the text up anew at each call, so the same lambda serves before and after a press.
    const auto label = [&] { return Find("ReducedMotionButton")->FindChild("Face")->FindChild("Label")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(label(), "Reduced motion: off");
    // The setting starts off, so the first press must turn it on and the second off again. Each
    // pass checks the stored number, the scale and the label together.
    for (const bool on : {true, false}) {
        ASSERT_TRUE(Press("ReducedMotionButton"));
        EXPECT_EQ(prefs.GetInt(SettingsScreen::kReducedMotionKey), on ? 1 : 0);
        EXPECT_FLOAT_EQ(ui.transitionScale, on ? SettingsScreen::kReducedTransitionScale : 1.0f);
        EXPECT_EQ(label(), on ? "Reduced motion: on" : "Reduced motion: off");
    }
    // The loop ended with the setting off and the scale at 1, so the reduced scale after Load can
    // only come from this stored 1.
    prefs.SetInt(SettingsScreen::kReducedMotionKey, 1);
    Load();
    EXPECT_FLOAT_EQ(ui.transitionScale, SettingsScreen::kReducedTransitionScale);
}

// Keeps the objects of the latest placing in live, while Shown reads the colours they have now.
// Calling Shown before and after a press therefore compares the same objects in the same order.
class ColourBlindPalette : public Settings {
protected:
    void PlaceOnTrack() { live = PlaceLookouts(engine); }
    std::vector<glm::vec4> Shown() { return LookoutColours(live); }
    // Counts colours by red, green and blue only; two that differ just in alpha are the same here.
    // If the set is as large as the list, no colour repeats: three colours with two alike give 2.
    static std::set<std::vector<float>> Distinct(const std::vector<glm::vec4>& colours) {
        std::set<std::vector<float>> distinct;
        for (const glm::vec4& c : colours) distinct.insert({c.r, c.g, c.b});
        return distinct;
    }
    std::vector<engine::Ref<engine::GameObject>> live;
};

TEST_F(ColourBlindPalette, TheSwitchRecoloursWhatIsOnTheTrackAtOnceTellsEachApartAndSwitchesBack) {
    Load();
    PlaceOnTrack();
    const std::vector<glm::vec4> usual = Shown();
    ASSERT_EQ(Distinct(usual).count({-1.0f, -1.0f, -1.0f}), 0u) << "every part is drawn";
    Open();
    const auto label = [&] { return Text(Find("ColourBlindButton")->FindChild("Face")->FindChild("Label")->GetComponent<engine::Text>()); };
    EXPECT_EQ(label(), "Colour-blind colours: off");

    ASSERT_TRUE(Press("ColourBlindButton"));
    EXPECT_EQ(prefs.GetInt(ColourPalette::kColourBlindKey), 1);
    EXPECT_EQ(label(), "Colour-blind colours: on");
    const std::vector<glm::vec4> safe = Shown();
    for (std::size_t i = 0; i < safe.size(); ++i) {
        // Works both ways: an entry marked as recoloured must change, and one not marked must keep
        // its usual colour.
        EXPECT_EQ(safe[i] != usual[i], Lookouts()[i].recoloured) << Lookouts()[i].what;
    }
    // A hurdle never looks like a floating pickup, so each group needs colours apart only within itself.
    const std::vector<glm::vec4> hurdles(safe.begin(), safe.begin() + kHurdleKinds);
    // The split relies on the order of the lookouts: the first kHurdleKinds entries are hurdles
    // and the rest are pickups.
    const std::vector<glm::vec4> pickups(safe.begin() + kHurdleKinds, safe.end());
    EXPECT_EQ(Distinct(hurdles).size(), hurdles.size()) << "two hurdles share a colour";
    EXPECT_EQ(Distinct(pickups).size(), pickups.size()) << "two pickups share a colour";
    // Placed while the switch is on, so this covers objects made after the press, not only those
    // recoloured by it.
    PlaceOnTrack();
    EXPECT_EQ(Shown(), safe) << "what comes next is in the same palette";

    ASSERT_TRUE(Press("ColourBlindButton"));
    EXPECT_EQ(prefs.GetInt(ColourPalette::kColourBlindKey), 0);
    EXPECT_EQ(label(), "Colour-blind colours: off");
    // The objects now in live were placed under the colour-blind palette, so they too must find
    // their way to the usual colours.
    EXPECT_EQ(Shown(), usual);
}

TEST_F(ColourBlindPalette, TheStoredChoiceIsShownFromTheStart) {
    prefs.SetInt(ColourPalette::kColourBlindKey, 1);
    Load();
    PlaceOnTrack();
    const std::vector<glm::vec4> safe = Shown();
    prefs.SetInt(ColourPalette::kColourBlindKey, 0);
    Load();
    PlaceOnTrack();
    const std::vector<glm::vec4> usual = Shown();
    for (std::size_t i = 0; i < safe.size(); ++i) EXPECT_EQ(safe[i] != usual[i], Lookouts()[i].recoloured) << Lookouts()[i].what;
    Open();
    ASSERT_TRUE(Press("ColourBlindButton"));
    // Two routes must end in the same colours: objects placed under a stored 1, and objects placed
    // under a 0 and then changed by the button.
    EXPECT_EQ(Shown(), safe);
}

TEST_F(Settings, TheCloseButtonAndTheBackKeyCloseIt) {
    Load();
    // Both ways run on one loaded scene, so the second pass also shows that the panel opens again
    // after being closed.
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Open();
        if (backKey) {
            input->KeyDown(engine::Key::Escape);
            RunFrames(1);
            input->KeyUp(engine::Key::Escape);
            RunFrames(1);
        } else {
            ASSERT_TRUE(Press("SettingsCloseButton"));
        }
        EXPECT_FALSE(Visible("SettingsPanel"));
        // The back key must close the panel alone and leave the main menu as the current screen.
        EXPECT_EQ(game().currentState, ScreenState::MainMenu);
    }
}

}  // namespace
