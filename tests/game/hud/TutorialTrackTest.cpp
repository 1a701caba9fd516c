#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/data/DataFiles.h"
#include "content/track/Hurdles.h"
#include "content/track/Patches.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/runner/TimeBody.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/RewindReason.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPace.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/tutorislLastTrigger.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The tutorial track laid out on its own, with the HUD whose pictures it shows.
class TutorialTrack : public HudFixture {
protected:
    // The store is fresh, so this run lays out the tutorial track and the search by name can find
    // it.
    TutorialTrack() {
        BeginRun();
        track = engine.Find("tutorial track");
    }

    // Every object below the track with the component, by the near face of its trigger.
    template <class T>
    std::vector<std::pair<float, Ref<T>>> Along() const {
        // Sorted by position because the walk through the tree returns objects in tree order, and
        // the tests rely on the order in which the runner meets them.
        std::vector<std::pair<float, Ref<T>>> found;
        Collect<T>(track->transform(), found);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return found;
    }

    // The hurdle rows by tag: z to the lanes blocked.
    std::map<std::string, std::map<float, std::set<float>>> Hurdles() const {
        // Pieces with the same z form one row: three barricades at one z and three different x
        // become a single row with three lanes. Only direct children of the track are looked at.
        std::map<std::string, std::map<float, std::set<float>>> rows;
        for (engine::Transform* child : track->transform().children()) {
            const GameObject& object = child->gameObject();
            std::string tag = object.tag();
            if (tag.empty() || tag == "Untagged") {
                // A train's outer object can be untagged, in which case the tag of its "Car" child
                // decides; without this such rows would be missed.
                if (const Ref<GameObject> car = object.FindChild("Car")) tag = car->tag();
            }
            if (tag == "SmallBarigade" || tag == "LargeBarigade" || tag == "LargeBarigadeTut" || tag == "Train") {
                rows[tag][child->localPosition().z].insert(child->localPosition().x);
            }
        }
        return rows;
    }

    // The track ends where its "Spwan Point" child stands.
    float Length() const { return track->FindChild("Spwan Point")->transform().localPosition().z; }

    // The near face of the first fence, in world space.
    float FirstFence() const {
        float nearest = 1e9f;
        for (engine::Transform* child : track->transform().children()) {
            const GameObject& object = child->gameObject();
            if (object.tag() != "SmallBarigade") continue;
            nearest = std::min(nearest, object.GetComponent<engine::BoxCollider>()->bounds().min().z);
        }
        return nearest;
    }

    Ref<GameObject> track;

private:
    template <class T>
    static void Collect(engine::Transform& at, std::vector<std::pair<float, Ref<T>>>& out) {
        for (const Ref<T>& c : at.gameObject().GetComponents<T>()) {
            // Anything searched for here must share its object with a box collider. A box at 300
            // with a depth of 10 is listed at 295, where the runner first touches it.
            const auto box = at.gameObject().GetComponent<engine::BoxCollider>();
            out.emplace_back(at.localPosition().z - box->size().z * 0.5f, c);
        }
        for (engine::Transform* child : at.children()) Collect(*child, out);
    }
};

TEST_F(TutorialTrack, PicturesComeInPairsOfShowAndHideTriggersOnePerHudPicture) {
    ASSERT_TRUE(track);
    const auto triggers = Along<Tutorial>();
    ASSERT_EQ(triggers.size(), 2 * hud().tutorialImages.size());
    ASSERT_GE(hud().tutorialImages.size(), 4u);
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        // In order of distance the even triggers show and the odd ones hide, so every picture is
        // hidden before the next appears.
        EXPECT_EQ(triggers[i].second->deactive, i % 2 == 0) << "trigger " << i << " at z " << triggers[i].first;
    }
    // The last picture starts the normal track at the tutorial's end, which must be out of the
    // camera's sight (209 ahead of the runner) by then; nothing of the tutorial lies beyond.
    float last = triggers.back().first;
    for (const auto& [z, hint] : Along<TutorialHint>()) last = std::max(last, z);
    for (const auto& [z, revive] : Along<tutorislLastTrigger>()) last = std::max(last, z);
    EXPECT_EQ(Length(), 1800.0f);
    // The latest a trigger may begin is 1800 - 209 = 1591.
    EXPECT_LE(last, Length() - 209.0f);
}

TEST_F(TutorialTrack, EveryGestureIsPractisedAndHintedBeforeTheLastPicture) {
    const auto rows = Hurdles();
    // The last show trigger is the last but one of all: with four pictures there are eight
    // triggers, and 2 * 4 - 2 gives index 6.
    const float lastShow = Along<Tutorial>().at(2 * hud().tutorialImages.size() - 2).first;
    struct Case {
        std::string tag;
        std::size_t lanesBlocked;  // at least
        bool oneLaneFree;
    };
    // Barricades fill all three lanes, so the gesture cannot be avoided by changing lanes. Trains
    // must leave a lane open, since changing lanes is what they teach.
    const std::vector<Case> cases{{"SmallBarigade", 3, false}, {"LargeBarigadeTut", 3, false}, {"Train", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(rows.contains(c.tag));
        EXPECT_GE(rows.at(c.tag).size(), 2u) << "each gesture twice at least";
        for (const auto& [z, lanes] : rows.at(c.tag)) {
            EXPECT_GE(lanes.size(), c.lanesBlocked) << z;
            if (c.oneLaneFree) {
                EXPECT_LT(lanes.size(), 3u) << z;
            }
            EXPECT_LT(z, lastShow) << "after the last picture a hurdle would end the run";
        }
    }
    EXPECT_FALSE(rows.contains("LargeBarigade")) << "the tutorial's own tag rewinds even once it is marked done";

    // A hint trigger holds a pointer to the method it calls, so comparing pointers tells which
    // hint it gives.
    const auto hinted = [&](void (TutorialManager::*hint)()) {
        const auto triggers = Along<TutorialHint>();
        return std::any_of(triggers.begin(), triggers.end(), [&](const auto& t) { return t.second->hint == hint; });
    };
    for (auto hint : {&TutorialManager::JumpText, &TutorialManager::SlideText, &TutorialManager::TiltLeftRight,
                      &TutorialManager::TutorailOff}) {
        EXPECT_TRUE(hinted(hint));
    }
    EXPECT_FALSE(Along<tutorislLastTrigger>().empty());
}

struct Person {
    double reactionSeconds;
    bool keyboard;  // arrow keys instead of finger drags
};

// A person who does what each gesture's cue says, anywhere from a third of a second to a
// second and a half after it, gets through the whole tutorial without a single rewind: each
// cue comes at least that long before the last moment its gesture gets by, and late enough
// for a jump not to land short. Slower, they miss each row at most once.
constexpr double kCueLeadSeconds = 1.5;
// A person who does what each gesture picture says gets through the whole tutorial: within
// half a second of the picture without a single rewind, slower with at most one missed try
// of each row, since the replay after a miss gives the time to react.
class TutorialPlayer : public TutorialTrack, public ::testing::WithParamInterface<Person> {
protected:
    // A drag or the matching arrow key.
    void Drag(glm::vec2 direction) {
        // A vertical direction wins over a horizontal one; the keyboard does not use the length of
        // the drag.
        if (!GetParam().keyboard) return FingerDrag(direction);
        const engine::Key key = direction.y > 0.0f ? engine::Key::Up
                                : direction.y < 0.0f ? engine::Key::Down
                                : direction.x < 0.0f ? engine::Key::Left
                                                     : engine::Key::Right;
        // One frame with the key down and eleven after it make twelve, the same as the finger's
        // one to land, ten to move and one to lift. Both kinds of player thus spend equal time on
        // a gesture.
        input->KeyDown(key);
        Frame();
        input->KeyUp(key);
        for (int i = 0; i < 11; ++i) Frame();  // as long as a drag takes
    }

    // The finger moves a fifth of the screen in ten frames and lifts.
    void FingerDrag(glm::vec2 direction) {
        const glm::vec2 from{540.0f, 960.0f};
        const glm::vec2 to = from + direction * 216.0f;
        input->FingerDown(0, from);
        Frame();
        for (int step = 1; step <= 10; ++step) {
            input->FingerMove(0, glm::mix(from, to, static_cast<float>(step) / 10.0f));
            Frame();
        }
        input->FingerUp(0, to);
        Frame();
    }

    // The lane of the next train row ahead that is free, nearest the runner's lane.
    int FreeLaneAhead() const {
        // Rows are stored relative to the track, so its own position is taken off the runner's.
        const float z = PlayerScript::instance->transform().position().z - track->transform().position().z;
        const int lane = PlayerScript::instance->currentLane;
        for (const auto& [rowZ, blocked] : trains) {
            // The map is ordered by distance, so the first row not behind the runner is the next
            // one.
            if (rowZ < z) continue;
            int best = lane;
            // The current lane is tried first, then its neighbours, then those two away. From lane
            // 0 that means 0, 1 and 2, as -1 and -2 are skipped.
            for (int candidate : {lane, lane - 1, lane + 1, lane - 2, lane + 2}) {
                if (candidate < 0 || candidate > 2) continue;
                // Lane 1 is the middle at x 0. The spacing comes from the rows themselves, so the
                // exact lookup of a float works.
                const float x = (static_cast<float>(candidate) - 1.0f) * laneSpacing;
                if (!blocked.contains(x)) return candidate;
            }
            return best;
        }
        return lane;
    }

    // Counts a miss only in the frame where rewinding begins, so a long rewind counts once.
    // Gestures must advance time through this method too, or a rewind during a drag would go
    // unnoticed.
    void Frame() {
        RunFrames(1);
        const bool rewinding = PlayerScript::instance->GetComponent<TimeBody>()->isRewinding;
        if (rewinding && !wasRewinding) ++missesByRow[NearestRow()];
        wasRewinding = rewinding;
    }

    // The hurdle row the runner stands at.
    float NearestRow() const {
        const float z = PlayerScript::instance->transform().position().z - track->transform().position().z;
        // Finds the first row at or beyond the runner and compares it with the one before. With
        // rows at 100 and 200, z 130 gives 100 and z 170 gives 200; the exact middle goes to the
        // later row. The set must not be empty.
        const auto next = rows.lower_bound(z);
        if (next == rows.begin()) return *next;
        if (next == rows.end() || z - *std::prev(next) < *next - z) return *std::prev(next);
        return *next;
    }

    int Rewinds() const {
        int total = 0;
        for (const auto& [row, misses] : missesByRow) total += misses;
        return total;
    }

    std::map<float, std::set<float>> trains;
    std::set<float> rows;
    float laneSpacing = 0.0f;
    std::map<float, int> missesByRow;
    bool wasRewinding = false;
};

TEST_P(TutorialPlayer, FinishesTheTutorialReactingToEachPictureAtAPersonsPace) {
    trains = Hurdles().at("Train");
    for (const auto& [tag, byZ] : Hurdles()) {
        for (const auto& [z, lanes] : byZ) rows.insert(z);
    }
    for (const auto& [z, lanes] : trains) laneSpacing = std::max(laneSpacing, *lanes.rbegin());
    RunUntilPlaying();
    TutorialManager& tutorial = *TutorialManager::Instance;
    const struct {
        std::function<bool()> shown;
        std::function<void()> act;
    } pictures[] = {
        {[&] { return tutorial.upArrow->gameObject().activeSelf(); }, [&] { Drag({0.0f, 1.0f}); }},
        {[&] { return tutorial.DownArrow->gameObject().activeSelf(); }, [&] { Drag({0.0f, -1.0f}); }},
        {[&] { return tutorial.LeftRight->activeSelf(); },
         [&] {
             const int lane = FreeLaneAhead();
             while (PlayerScript::instance->currentLane != lane) {
                 Drag({lane < PlayerScript::instance->currentLane ? -1.0f : 1.0f, 0.0f});
             }
         }},
    };
    std::vector<bool> was(std::size(pictures), false);
    std::vector<double> dueAt(std::size(pictures), -1.0);
    // When each gesture's HUD picture and its arrow first came up.
    std::vector<double> pictureAt(std::size(pictures), -1.0);
    std::vector<double> arrowAt(std::size(pictures), -1.0);
    double now = 0.0;
    for (; now < 150.0 && prefs.GetInt("Tutorial") != 1; now += 1.0 / 60.0) {
        for (std::size_t i = 0; i < std::size(pictures); ++i) {
            const bool shown = pictures[i].shown();
            if (shown && !was[i]) dueAt[i] = now + GetParam().reactionSeconds;
            if (shown && arrowAt[i] < 0.0) arrowAt[i] = now;
            if (pictureAt[i] < 0.0 && hud().tutorialImages.at(i)->gameObject().activeSelf()) pictureAt[i] = now;
            was[i] = shown;
            if (dueAt[i] >= 0.0 && now >= dueAt[i]) {
                dueAt[i] = -1.0;
                pictures[i].act();
            }
        }
        Frame();
    }
    EXPECT_EQ(prefs.GetInt("Tutorial"), 1) << "still in the tutorial after " << now << " s";
    // Slower than the cues allow, the replay after a miss gives the time to react.
    const int allowedMisses = GetParam().reactionSeconds <= kCueLeadSeconds ? 0 : 1;
    if (allowedMisses == 0) {
        EXPECT_EQ(Rewinds(), 0);
    }
    for (const auto& [row, misses] : missesByRow) {
        EXPECT_LE(misses, allowedMisses) << "the row at " << row << " missed " << misses << " times";
    }
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        ASSERT_GE(pictureAt[i], 0.0) << "picture " << i << " never shown";
        EXPECT_NEAR(arrowAt[i], pictureAt[i], 0.1) << "picture " << i << " and its arrow come apart";
    }
}

INSTANTIATE_TEST_SUITE_P(People, TutorialPlayer,
                         ::testing::Values(Person{0.3, false}, Person{0.4, false}, Person{0.5, false},
                                           Person{0.7, false}, Person{0.9, false}, Person{0.3, true},
                                           Person{0.4, true}, Person{0.5, true}, Person{0.7, true}, Person{0.9, true},
                                           Person{1.2, false}, Person{1.5, true}, Person{1.7, true},
                                           Person{2.0, false}),
                         [](const ::testing::TestParamInfo<Person>& param) {
                             return std::string(param.param.keyboard ? "Keys" : "Drags") + "After" +
                                    std::to_string(static_cast<int>(param.param.reactionSeconds * 1000.0 + 0.5)) + "ms";
                         });

TEST_F(TutorialTrack, AResumeDuringALessonKeepsItsSlowMotion) {
    PlayerCollisionDetector::hurdlesIgnored = true;  // the gestures are not under test
    RunUntilPlaying();
    const Ref<GameObject> picture = hud().tutorialImages.at(0)->gameObject();
    // From the first arrow to its fence (the pace its cue sets), then between the lesson's rows.
    const float cuePace = Along<TutorialPace>().front().second->pace;
    ASSERT_LT(cuePace, 0.5f);
    for (const float pace : {cuePace, 0.5f}) {
        SCOPED_TRACE(pace);
        const auto ready = [&] {
            return picture->activeSelf() && engine::Time::timeScale() == pace && hud().pauseButton->IsInteractable();
        };
        for (int frame = 0; frame < 6000 && !ready(); ++frame) {
            RunFrames(1);
        }
        ASSERT_FLOAT_EQ(engine::Time::timeScale(), pace);
        ASSERT_TRUE(Press("PauseButton"));
        RunSeconds(3.0);  // time stops a second of game time after the pause
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        ASSERT_TRUE(Press("ResumeButton"));
        RunSeconds(HudController::kResumeCountdown + 0.1);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), pace);
        const float z = runner().transform().position().z;
        RunSeconds(0.5);
        EXPECT_NEAR(runner().transform().position().z - z, 0.5f * pace * runner().speed, 1.0f)
            << "units in half a second of real time";
    }
}

// A rewind says what went wrong for a moment: hitting each kind of hurdle, and a jump at the
// first fence that left too early or too late.
TEST_F(TutorialTrack, ARewindSaysWhatWentWrongForAMoment) {
    const struct Case {
        const char* what;
        std::function<engine::Template()> hurdle;  // placed just ahead; none: the first fence
        float jumpFromFence;                        // units between the body and the fence at the jump
        const char* says;
    } cases[] = {
        {"a fence", [] { return content::SmallBarigades(content::Theme::Fernhollow).at(0); }, 0.0f, "Swipe up"},
        {"a gate", [] { return content::LargeBarigades(content::Theme::Fernhollow).at(0); }, 0.0f, "Swipe down"},
        {"a train", [] { return content::RedTrains(content::Theme::Fernhollow).at(0); }, 0.0f, "left or right"},
        {"a jump as the picture shows", nullptr, 1000.0f, "Too early"},
        {"a jump a step from the fence", nullptr, 0.5f, "Too late"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.LoadSceneNow("Game");
        RunFrames(1);
        PlayerCollisionDetector::hurdlesIgnored = false;
        BeginRun();
        track = engine.Find("tutorial track");
        RunUntilPlaying();
        const Ref<GameObject> card = Widget("RewindReason");
        const Ref<TimeBody> rewind = PlayerScript::instance->GetComponent<TimeBody>();
        if (c.hurdle) {
            engine.Instantiate(c.hurdle(), PlayerScript::instance->transform().position() + glm::vec3(0.0f, 0.0f, 20.0f));
        } else {
            // The picture comes with the arrow's cue, the soonest a person acts: a jump then
            // lands short. A jump a step from the fence is still rising when it gets there.
            const float fence = FirstFence();
            const Ref<GameObject> picture = hud().tutorialImages.at(0)->gameObject();
            const auto due = [&] {
                const float ahead = fence - (PlayerScript::instance->transform().position().z + 0.5f);
                return picture->activeSelf() && ahead <= c.jumpFromFence;
            };
            for (int frame = 0; frame < 3000 && !due(); ++frame) RunFrames(1);
            input->KeyDown(engine::Key::Up);
            RunFrames(1);
            input->KeyUp(engine::Key::Up);
        }
        for (int frame = 0; frame < 600 && !rewind->isRewinding; ++frame) RunFrames(1);
        ASSERT_TRUE(rewind->isRewinding) << "no hit";
        ASSERT_TRUE(card->activeSelf());
        const std::string said = card->GetComponentInChildren<engine::Text>()->text;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        PlayerCollisionDetector::hurdlesIgnored = true;  // no second hit to say it again
        RunSeconds(RewindReason::kSeconds - 0.2);
        EXPECT_TRUE(card->activeSelf()) << "long enough to read";
        RunSeconds(0.4);
        EXPECT_FALSE(card->activeSelf()) << "gone after a moment";
    }
}

TEST(TutorialTrackData, ATutorialTooShortForItsLastTriggerIsRefused) {
    nlohmann::json data = nlohmann::json::parse(content::EmbeddedDataFile("track.json"));
    EXPECT_NO_THROW(content::ReadTrackTuning(content::DataField(data), 6.0f));
    data["tutorialLength"] = 1700;
    try {
        content::ReadTrackTuning(content::DataField(data), 6.0f);
        ADD_FAILURE() << "a short tutorial was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("tutorialLength"), std::string::npos) << e.what();
    }
}

}  // namespace
