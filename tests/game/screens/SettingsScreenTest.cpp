#include "game/screens/menus/SettingsScreen.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/pickups/Pickups.h"
#include "content/track/Hurdles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/menus/SoundManager.h"
#include "game/services/ColourPalette.h"
#include "tests/game/screens/MainMenuFixture.h"

namespace {

class Settings : public MainMenuFixture {
protected:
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
        ui.Layout({1080.0f, 1920.0f});
        const glm::vec2 at = Find(name)->GetComponent<engine::RectTransform>()->rect().PointAt({share, 0.5f});
        input->FingerDown(0, at);
        RunFrames(1);
        input->FingerUp(0, at);
        RunFrames(1);
    }
    float Group(engine::AudioGroup group) { return audio->groupVolume(group); }
};

TEST_F(Settings, TheSlidersShowTheStoredVolumesAndAMoveIsStoredAndHeardAtOnceAndAtTheNextStart) {
    prefs.SetFloat(SoundManager::kMusicVolumeKey, 0.25f);
    prefs.SetFloat(SoundManager::kEffectsVolumeKey, 7.0f);  // damaged: read as the loudest
    Load();
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Music), 0.25f) << "applied at start";
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 1.0f);
    Open();
    EXPECT_FLOAT_EQ(Slider("MusicSlider").value(), 0.25f);
    EXPECT_FLOAT_EQ(Slider("EffectsSlider").value(), 1.0f);

    TapBar("MusicSlider", 0.75f);
    TapBar("EffectsSlider", 0.0f);
    EXPECT_NEAR(prefs.GetFloat(SoundManager::kMusicVolumeKey), 0.75f, 0.02f);
    EXPECT_NEAR(Group(engine::AudioGroup::Music), 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 0.0f);
    EXPECT_EQ(SoundManager::Instance()->BGM->group, engine::AudioGroup::Music);
    EXPECT_EQ(SoundManager::Instance()->oneshot->group, engine::AudioGroup::Effects);

    audio->SetGroupVolume(engine::AudioGroup::Music, 1.0f);  // as a new process starts
    Load();
    EXPECT_NEAR(Group(engine::AudioGroup::Music), 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(Group(engine::AudioGroup::Effects), 0.0f);
}

TEST_F(Settings, ReducedMotionShortensTransitionsAtOnceAndFromTheNextStart) {
    Load();
    EXPECT_FLOAT_EQ(ui.transitionScale, 1.0f);
    Open();
    const auto label = [&] { return Find("ReducedMotionButton")->FindChild("Face")->FindChild("Label")->GetComponent<engine::Text>()->text; };
    EXPECT_EQ(label(), "Reduced motion: off");
    for (const bool on : {true, false}) {
        ASSERT_TRUE(Press("ReducedMotionButton"));
        EXPECT_EQ(prefs.GetInt(SettingsScreen::kReducedMotionKey), on ? 1 : 0);
        EXPECT_FLOAT_EQ(ui.transitionScale, on ? SettingsScreen::kReducedTransitionScale : 1.0f);
        EXPECT_EQ(label(), on ? "Reduced motion: on" : "Reduced motion: off");
    }
    prefs.SetInt(SettingsScreen::kReducedMotionKey, 1);
    Load();
    EXPECT_FLOAT_EQ(ui.transitionScale, SettingsScreen::kReducedTransitionScale);
}

// What the player tells apart on the track, each by the part that shows it from afar.
struct Lookout {
    const char* what;
    engine::Template made;
    const char* part;
};

constexpr std::ptrdiff_t kHurdleKinds = 5;  // the first ones below

std::vector<Lookout> Lookouts() {
    using content::Theme;
    const auto pickups = content::PowerUpPickups();
    return {
        {"red train", content::RedTrains(Theme::Saltmarrow).at(0), "Body"},
        {"green train", content::GreenTrains(Theme::Saltmarrow).at(1), "Body"},
        {"ramp", content::SlantTrains(Theme::Saltmarrow).at(0), "Deck"},
        {"fence to jump", content::SmallBarigades(Theme::Saltmarrow).at(0), "Stripe"},
        {"gate to roll under", content::LargeBarigades(Theme::Saltmarrow).at(0), "Stripe"},
        {"magnet", pickups.at(0), "Halo"},
        {"unicorn jetpack", pickups.at(1), "Halo"},
        {"peacock jetpack", pickups.at(2), "Halo"},
        {"double coins", pickups.at(3), "Halo"},
        {"double score", pickups.at(4), "Halo"},
    };
}

class ColourBlindPalette : public Settings {
protected:
    // One of each on the track, as the run placed them.
    void PlaceOnTrack() {
        live.clear();
        float z = 50.0f;
        for (const Lookout& lookout : Lookouts()) live.push_back(engine.Instantiate(lookout.made, {0.0f, 0.0f, z += 30.0f}));
    }
    std::vector<glm::vec4> Shown() {
        std::vector<glm::vec4> colours;
        for (const engine::Ref<engine::GameObject>& object : live) colours.push_back(ColourOf(*object, Lookouts().at(colours.size()).part));
        return colours;
    }
    static glm::vec4 ColourOf(engine::GameObject& root, const char* part) {
        const engine::Ref<engine::GameObject> shape = root.name() == part ? engine::Ref<engine::GameObject>(root) : FindNamed(root, part);
        return shape ? shape->GetComponent<engine::MeshRenderer>()->material->color : glm::vec4(-1.0f);
    }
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
    for (std::size_t i = 0; i < safe.size(); ++i) EXPECT_NE(safe[i], usual[i]) << Lookouts()[i].what << " keeps its colour";
    // A hurdle never looks like a floating pickup, so each group needs colours apart only within itself.
    const std::vector<glm::vec4> hurdles(safe.begin(), safe.begin() + kHurdleKinds);
    const std::vector<glm::vec4> pickups(safe.begin() + kHurdleKinds, safe.end());
    EXPECT_EQ(Distinct(hurdles).size(), hurdles.size()) << "two hurdles share a colour";
    EXPECT_EQ(Distinct(pickups).size(), pickups.size()) << "two pickups share a colour";
    PlaceOnTrack();
    EXPECT_EQ(Shown(), safe) << "what comes next is in the same palette";

    ASSERT_TRUE(Press("ColourBlindButton"));
    EXPECT_EQ(prefs.GetInt(ColourPalette::kColourBlindKey), 0);
    EXPECT_EQ(label(), "Colour-blind colours: off");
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
    for (std::size_t i = 0; i < safe.size(); ++i) EXPECT_NE(safe[i], usual[i]) << Lookouts()[i].what;
    Open();
    ASSERT_TRUE(Press("ColourBlindButton"));
    EXPECT_EQ(Shown(), safe);
}

TEST_F(Settings, TheCloseButtonAndTheBackKeyCloseIt) {
    Load();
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
        EXPECT_EQ(game().currentState, ScreenState::MainMenu);
    }
}

}  // namespace
