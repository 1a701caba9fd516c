#include "content/track/Patches.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "content/data/DataTables.h"
#include "content/data/Runner.h"
#include "content/models/Shapes.h"
#include "content/sounds/Ambience.h"
#include "content/track/BridgeFlags.h"
#include "content/track/Themes.h"
#include "content/track/TutorialCues.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "game/behaviours/SceneAnimations.h"
#include "game/gameplay/PlayerCollisionDetector.h"
#include "game/track/DisablePatch.h"
#include "game/track/DisablePreviousPatches.h"
#include "game/track/HurdlesGeneratorForSpecificpatches.h"
#include "game/track/PlatformManager.h"
#include "game/track/stonesGenerate.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialHint.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialPace.h"
#include "game/tutorial/tutorislLastTrigger.h"

namespace content {
namespace {

using engine::GameObject;

// What the camera shows of the track: it trails the runner by 11 and its far clip plane is
// at 220 (155 with the jetpack), so it sees at most 209 ahead of the runner.
constexpr float kCameraTrail = 11.0f;
constexpr float kTrackInView = 220.0f - kCameraTrail;
// The runner flies at the jetpack height of 30 and is 2 high.
constexpr float kHighestRunner = 32.0f;
// With the jetpack the runner covers 100 units a second; a patch a second must outrun it.
constexpr float kFastestRunner = 100.0f;
// What the runner covers in one frame at that speed, so that it cannot step over a trigger.
constexpr float kLongestStep = 2.0f;
// A train car is 25 long; two lane changes at 30 units per second across 6-unit lanes take
// 0.4 s, 20 units at 50 units per second. Rows of hurdles keep that much apart.
constexpr float kRowGap = 45.0f;
constexpr float kCoinHeight = 3.0f;
constexpr float kStoneInset = 2.0f;
// A bridge's deck starts 40 into the connection patch and ends 40 before its end.
constexpr float kBridgeDeckInset = 40.0f;
// On the bank just before the deck.
constexpr float kBridgeFlagsZ = 36.0f;


bool HasStones(Theme theme) { return theme == Theme::Cindervale || theme == Theme::Wrenmoor; }

// The streamer gives obstacle blocks (and their hurdles) only to the first templates of a
// theme; the ones after them carry fixed hurdle spots instead.
int BlockPatchCount(Theme theme) { return HasStones(theme) ? 6 : 4; }

// --- reading track.json -----------------------------------------------------------------

// Far past anything the track is tuned to, so that sizes stay finite and counts small.
constexpr float kLongestStretch = 10000.0f;

int ReadLane(const DataField& lane) { return lane.Int(0, 2); }

SpotRow ReadRow(const DataField& data, float patchLength) {
    SpotRow row;
    const DataField z = data["z"];
    row.z = z.Float(0.0f, patchLength);
    if (row.z > patchLength - kRowGap) {
        z.Fail("must lie between 0 and " + ShowNumber(patchLength - kRowGap) + ", to leave room for a lane change before the next patch");
    }
    const DataField lanes = data["lanes"];
    for (const DataField& item : lanes.Items(1, 3)) {
        const int lane = ReadLane(item);
        if (std::find(row.lanes.begin(), row.lanes.end(), lane) != row.lanes.end()) {
            lanes.Fail("names lane " + std::to_string(lane) + " twice");
        }
        row.lanes.push_back(lane);
    }
    if (row.lanes.size() > 2) data.Fail("blocks all three lanes at z " + ShowNumber(row.z) + ": one must stay free");
    return row;
}

std::vector<LaneStretch> ReadStretches(const DataField& layout, const char* key, float patchLength) {
    std::vector<LaneStretch> stretches;
    const std::optional<DataField> list = layout.Find(key);
    if (!list) return stretches;
    for (const DataField& item : list->Items(0)) {
        LaneStretch s{item["z"].Float(0.0f, patchLength), ReadLane(item["lane"]), item["length"].Float(0.0f, patchLength)};
        if (s.length <= 0.0f || s.z + s.length > patchLength) item.Fail("must lie within the patch, from 0 to " + ShowNumber(patchLength));
        stretches.push_back(s);
    }
    return stretches;
}

SpotLayout ReadLayout(const std::string& name, const DataField& data, float patchLength) {
    SpotLayout layout;
    layout.name = name;
    layout.hurdles = data["hurdles"].OneOf<HurdleKind>(
        {{"trains", HurdleKind::Trains}, {"barricades", HurdleKind::Barricades}, {"mixed", HurdleKind::Mixed}});
    const DataField rows = data["rows"];
    for (const DataField& row : rows.Items(1)) layout.rows.push_back(ReadRow(row, patchLength));
    std::sort(layout.rows.begin(), layout.rows.end(), [](const SpotRow& a, const SpotRow& b) { return a.z < b.z; });
    for (std::size_t i = 1; i < layout.rows.size(); ++i) {
        if (layout.rows[i].z - layout.rows[i - 1].z < kRowGap) {
            rows.Fail("at z " + ShowNumber(layout.rows[i - 1].z) + " and " + ShowNumber(layout.rows[i].z) + " are closer than " +
                      ShowNumber(kRowGap) + ": the runner needs room to change lanes");
        }
    }
    for (const DataField& coin : data["coins"].Items(0)) {
        const DataField z = coin["z"];
        CoinSpot spot{z.Float(0.0f, patchLength), ReadLane(coin["lane"])};
        if (spot.z >= patchLength) z.Fail("must lie within the patch, from 0 to " + ShowNumber(patchLength));
        layout.coins.push_back(spot);
    }
    layout.mud = ReadStretches(data, "mud", patchLength);
    layout.water = ReadStretches(data, "water", patchLength);
    return layout;
}

ConnectionTuning ReadConnection(const DataField& data) {
    // Nine bridges to draw from; more only repeat them.
    ConnectionTuning c{data["count"].Int(1, 100),
                       data["length"].Float(0.0f, kLongestStretch),
                       data["triggerZ"].Float(0.0f, kLongestStretch),
                       data["triggerDepth"].Float(0.0f, kLongestStretch),
                       data["triggerHeight"].Float(0.0f, kLongestStretch),
                       data["removeAfter"].Float(0.0f, kLongestStretch)};
    if (c.triggerZ < kCameraTrail) {
        data["triggerZ"].Fail("must be at least " + ShowNumber(kCameraTrail) +
                              ": the camera trails the runner by that much and must be past the theme run the trigger removes");
    }
    if (c.length - c.triggerZ < kTrackInView) {
        data["triggerZ"].Fail("must stand at least " + ShowNumber(kTrackInView) +
                              " before the end of the connection patch (connection.length), or its end comes into view before the next theme run is placed");
    }
    if (c.triggerDepth < kLongestStep) data["triggerDepth"].Fail("must be at least " + ShowNumber(kLongestStep) + " so that the runner cannot step over it");
    if (c.triggerHeight < kHighestRunner) data["triggerHeight"].Fail("must be at least " + ShowNumber(kHighestRunner) + " to catch a runner flying with the jetpack");
    if (c.removeAfter < kCameraTrail) data["removeAfter"].Fail("must be at least " + ShowNumber(kCameraTrail) + " so that the patch is behind the camera when it goes");
    return c;
}

// --- building the templates -------------------------------------------------------------

float LaneX(int lane, float laneSpacing) { return static_cast<float>(lane - 1) * laneSpacing; }

std::vector<engine::Template> HurdlesOf(HurdleKind kind, Theme theme) {
    std::vector<engine::Template> hurdles;
    auto add = [&](std::vector<engine::Template> more) { std::move(more.begin(), more.end(), std::back_inserter(hurdles)); };
    if (kind != HurdleKind::Barricades) {
        add(RedTrains(theme));
        add(GreenTrains(theme));
        add(SlantTrains(theme));
    }
    if (kind != HurdleKind::Trains) {
        add(SmallBarigades(theme));
        add(LargeBarigades(theme));
    }
    return hurdles;
}

struct PatchPlan {
    Theme theme = Theme::Fernhollow;
    Stretch stretch;
    std::optional<SpotLayout> layout;
    std::vector<engine::Template> hurdles;
    std::vector<engine::Template> coinSets;
};

void PlaceFixedSpots(GameObject& root, const PatchPlan& plan) {
    const SpotLayout& layout = *plan.layout;
    const float spacing = plan.stretch.laneSpacing;
    auto& spots = root.AddComponent<HurdlesGeneratorForSpecificpatches>();
    spots.hurdles = plan.hurdles;
    for (const SpotRow& row : layout.rows) {
        for (int lane : row.lanes) spots.spawnPoints.emplace_back(Joint(root, "Hurdle Spot", {LaneX(lane, spacing), 0.0f, row.z}));
    }
    if (!plan.coinSets.empty()) {
        for (std::size_t i = 0; i < layout.coins.size(); ++i) {
            const CoinSpot& coin = layout.coins[i];
            spots.coinsSpawnPoint.emplace_back(Joint(root, "Coin Spot", {LaneX(coin.lane, spacing), kCoinHeight, coin.z}));
            spots.coinsSet.push_back(plan.coinSets[i % plan.coinSets.size()]);
        }
    }
    for (const LaneStretch& mud : layout.mud) BuildMud(root, plan.theme, LaneX(mud.lane, spacing), mud.z, mud.length);
    for (const LaneStretch& water : layout.water) BuildWater(root, plan.theme, LaneX(water.lane, spacing), water.z, water.length);
}

void BuildThemePatch(GameObject& root, const PatchPlan& plan) {
    BuildScenery(root, plan.theme, plan.stretch);
    Joint(root, "Spwan Point", {0.0f, 0.0f, plan.stretch.length});
    if (HasStones(plan.theme)) {
        const float spacing = plan.stretch.laneSpacing;
        auto& stones = root.AddComponent<stonesGenerate>();
        stones.endStones = BuildStoneRow(root, "endStones", plan.theme, kStoneInset, spacing);
        stones.startingStones = BuildStoneRow(root, "startingStones", plan.theme, plan.stretch.length - kStoneInset, spacing);
    }
    if (plan.layout) PlaceFixedSpots(root, plan);
}

Stretch StretchOf(const TrackTuning& tuning, Theme theme, float length, unsigned seed) {
    return {length, tuning.laneSpacing, tuning.groundTileLength, tuning.themes[static_cast<std::size_t>(theme)].propsPer100, seed};
}

}  // namespace

std::vector<Stretch> ThemeStretches(Theme theme, const TrackTuning& tuning) {
    const auto& fixed = tuning.themes[static_cast<std::size_t>(theme)].fixedSpotPatches;
    const int count = BlockPatchCount(theme) + static_cast<int>(fixed.size());
    std::vector<Stretch> stretches;
    for (int index = 0; index < count; ++index) {
        stretches.push_back(StretchOf(tuning, theme, tuning.patchLength, static_cast<unsigned>(theme) * 1000u + static_cast<unsigned>(index) + 1u));
    }
    return stretches;
}

namespace {

std::vector<engine::Template> ThemePatches(Theme theme, const TrackTuning& tuning) {
    const auto& fixed = tuning.themes[static_cast<std::size_t>(theme)].fixedSpotPatches;
    const int blocks = BlockPatchCount(theme);
    const std::vector<Stretch> stretches = ThemeStretches(theme, tuning);
    const int count = static_cast<int>(stretches.size());
    const std::string name = ThemeName(theme);
    const std::vector<engine::Template> coinSets = CoinSets();
    std::vector<engine::Template> patches;
    for (int index = 0; index < count; ++index) {
        auto plan = std::make_shared<PatchPlan>();
        plan->theme = theme;
        plan->stretch = stretches[static_cast<std::size_t>(index)];
        if (index >= blocks) {
            plan->layout = fixed[static_cast<std::size_t>(index - blocks)];
            plan->hurdles = HurdlesOf(plan->layout->hurdles, theme);
            plan->coinSets = coinSets;
        }
        patches.push_back({name + " patch " + std::to_string(index), [plan](GameObject& root) { BuildThemePatch(root, *plan); }});
    }
    return patches;
}

// How deep and high a trigger across the track is.
struct GateSize {
    float depth = 0.0f;
    float height = 0.0f;
};

// A trigger volume across all three lanes, from below the ground to above a flying runner,
// with its near face at z.
GameObject& Gate(GameObject& root, const char* name, float z, const GateSize& size, float laneSpacing) {
    GameObject& gate = Joint(root, name, {0.0f, 0.0f, z + size.depth * 0.5f}).gameObject();
    auto& box = gate.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    box.SetCenter({0.0f, (size.height - 1.0f) * 0.5f, 0.0f});
    box.SetSize({3.0f * laneSpacing + 6.0f, size.height + 1.0f, size.depth});
    return gate;
}

void BuildConnectionPatch(GameObject& root, int variant, const ConnectionTuning& c, const Stretch& stretch) {
    const BridgeEnds ends = BuildBridge(root, variant, stretch);
    ends.first.SetTag("ConnctionStarter");
    ends.last.SetTag("ConnectionEnd");
    Joint(root, "Spwan Pointx", {0.0f, 0.0f, c.length});
    // The runner meets this trigger at z_t = triggerZ. The camera, 11 behind, then shows
    // the track up to z_t + 209 (z_t + 133 with the jetpack's clip plane of 155), and the
    // track ends at "Spwan Pointx", z_t + 225 with the shipped numbers (the data check asks
    // for at least 209): its end is out of view. The switch places the next run's first patch
    // there at once, reaching z_t + 425; its second patch follows a second later, when the
    // view reaches at most z_t + 259 (z_t + 233 flying at 100), and every later second adds
    // 200 units of track against at most 100 of running. The camera stands over this patch
    // (z_t - 11 >= 0), past the theme run that the switch destroys.
    const GateSize gate{c.triggerDepth, c.triggerHeight};
    GameObject& themeSwitch = Gate(root, "DisablePreviousPatches", c.triggerZ, gate, stretch.laneSpacing);
    themeSwitch.AddComponent<DisablePreviousPatches>();
    // The flags at the bridge wave the runner on as it passes the switch.
    themeSwitch.AddComponent<AnimationPlay>().plant = BridgeFlags(root, kBridgeFlagsZ, stretch.laneSpacing);
    AddBridgeWind(root, kBridgeDeckInset, c.length - kBridgeDeckInset, stretch.laneSpacing);
    // Connection patches are not part of a theme run, so nothing else removes them; this
    // trigger stands past the end, where the trailing camera has left the patch behind.
    Gate(root, "DisablePatch", c.length + c.removeAfter, gate, stretch.laneSpacing).AddComponent<DisablePatch>();
}

std::vector<engine::Template> ConnectionPatches(const TrackTuning& tuning) {
    const ConnectionTuning c = tuning.connection;
    const Stretch stretch{c.length, tuning.laneSpacing, tuning.groundTileLength, 0.0f, 0u};
    std::vector<engine::Template> patches;
    for (int variant = 0; variant < c.count; ++variant) {
        patches.push_back({"connection patch " + std::to_string(variant),
                           [variant, c, stretch](GameObject& root) { BuildConnectionPatch(root, variant % 9, c, stretch); }});
    }
    return patches;
}

// --- the tutorial stretch ---------------------------------------------------------------

enum class Practice { Jump, Roll, Dodge };

// Hurdles across the track at one distance of the tutorial, with the gesture that gets by.
struct PracticeRow {
    float z = 0.0f;
    Practice practice = Practice::Jump;
    std::vector<int> lanes;
};

// One picture of the HUD's tutorial: a show trigger (half speed, the picture) and a hide
// trigger (full speed, picture gone), with the rows practised in between.
struct Lesson {
    float show = 0.0f;
    float hide = 0.0f;
    std::vector<PracticeRow> rows;
};

// Where the runner comes back to after a revive on the tutorial: this far before a lesson.
constexpr float kRevivePointLead = 30.0f;
constexpr GateSize kTutorialGate{2.0f * kLongestStep, kHighestRunner + 8.0f};
// A 7-coin set is 36 long.
constexpr float kCoinSetLength = 36.0f;

// A gesture's cue (its arrow, and the lesson's picture for the first row) comes this much
// real time before the last moment the gesture still gets by, a little over the second and
// a half a person needs to see it, decide and swipe.
constexpr float kCueLeadSeconds = 1.6f;
// The quickest a person acts on a cue. From the cue until the row is behind the runner the
// game runs slow enough for the gesture's window to reach back to then: a jump gets over a
// fence only when it starts within about half a second of game time.
constexpr float kQuickestReaction = 0.2f;
// A slower cue would leave the replay after a miss no slower pace to give.
constexpr float kSlowestCuePace = 0.3f;
constexpr float kLessonPace = 0.5f;  // what a lesson's picture sets

// In the order of the HUD's pictures: jump, roll, lane change, double tap. Rows are 90 apart,
// so a rewind of 2 s (about 100 units) lands before the row it came from. Between the lane
// lesson and the last picture the gestures are practised once more, mixed. The last picture
// marks the tutorial done, after which a hurdle ends the run: no hurdle follows it. A lesson
// with rows shows its picture with the first row's cue; `show` is used by the last one only.
const std::vector<Lesson>& Lessons() {
    static const std::vector<Lesson> lessons{
        {0.0f, 300.0f, {{200.0f, Practice::Jump, {0, 1, 2}}, {290.0f, Practice::Jump, {0, 1, 2}}}},
        {0.0f, 605.0f, {{500.0f, Practice::Roll, {0, 1, 2}}, {590.0f, Practice::Roll, {0, 1, 2}}}},
        {0.0f, 925.0f, {{800.0f, Practice::Dodge, {1}}, {890.0f, Practice::Dodge, {0, 2}}}},
        {1420.0f, 1520.0f, {}},
    };
    return lessons;
}

const std::vector<PracticeRow>& MixedPractice() {
    // 110 apart: the full-speed stretch between rows gives the next cue room to come.
    static const std::vector<PracticeRow> rows{{1000.0f, Practice::Jump, {0, 1, 2}},
                                               {1110.0f, Practice::Roll, {0, 1, 2}},
                                               {1220.0f, Practice::Dodge, {0, 1}},
                                               {1330.0f, Practice::Dodge, {0, 2}}};
    return rows;
}

// What the runner meets last on the tutorial track; the normal track is placed at its end
// once the last picture shows, so this must stand out of view of the end (see the
// connection patch).
float LastTutorialTrigger() { return Lessons().back().hide; }

void (TutorialManager::*HintFor(Practice practice))() {
    switch (practice) {
        case Practice::Jump: return &TutorialManager::JumpText;
        case Practice::Roll: return &TutorialManager::SlideText;
        case Practice::Dodge: return &TutorialManager::TiltLeftRight;
    }
    return nullptr;
}

struct TutorialHurdles {
    engine::Template small = SmallBarigades(Theme::Fernhollow).at(0);
    engine::Template large = LargeBarigades(Theme::Fernhollow).at(0);
    engine::Template train = RedTrains(Theme::Fernhollow).at(0);
    engine::Template coins = CoinSets().back();
};

GameObject& PlaceIn(GameObject& root, const engine::Template& what, const glm::vec3& at) {
    return root.engine().Instantiate(what, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &root.transform(), false);
}

GameObject& AddGate(GameObject& root, const char* name, float z, float laneSpacing) {
    return Gate(root, name, z, kTutorialGate, laneSpacing);
}

void AddHint(GameObject& root, float z, void (TutorialManager::*hint)(), float laneSpacing) {
    AddGate(root, "Tutorial Hint", z, laneSpacing).AddComponent<TutorialHint>().hint = hint;
}

// The box around a placed hurdle's hurdle triggers, in world space.
engine::Bounds HurdleBox(const GameObject& hurdle) {
    std::optional<engine::Bounds> box;
    const std::function<void(const GameObject&)> visit = [&](const GameObject& at) {
        if (IsHurdleTag(at.tag())) {
            for (const engine::Ref<engine::BoxCollider>& collider : at.GetComponents<engine::BoxCollider>()) {
                box = box ? box->Encapsulating(collider->bounds()) : collider->bounds();
            }
        }
        for (const engine::Transform* child : at.transform().children()) visit(child->gameObject());
    };
    visit(hurdle);
    if (!box) throw std::logic_error("a tutorial hurdle " + hurdle.name() + " has no hurdle trigger");
    return *box;
}

GestureWindow WindowOf(Practice practice, const engine::Bounds& hurdle, float laneX, const RunnerTuning& runner) {
    switch (practice) {
        case Practice::Jump: return JumpOver(hurdle, runner);
        case Practice::Roll: return RollUnder(hurdle, runner);
        case Practice::Dodge: return Dodge(hurdle, laneX, runner);
    }
    return {hurdle.min().z, 0.0f};
}

// The pace from a cue on: the stretch's own, or slower where the window is too short.
float CuePace(const GestureWindow& window, float pace) {
    const float fits = window.seconds / (kCueLeadSeconds - kQuickestReaction);
    if (fits < kSlowestCuePace) throw std::logic_error("a tutorial gesture's window is too short to cue");
    return std::min(pace, fits);
}

// Places a row with its cue and its pace gates; gives the cue's z. `pace` is the stretch's.
float PlaceRow(GameObject& root, const PracticeRow& row, const TutorialHurdles& hurdles, const RunnerTuning& runner,
               float laneSpacing, float pace) {
    GestureWindow window{row.z, std::numeric_limits<float>::infinity()};
    float behind = row.z;
    for (int lane = 0; lane < 3; ++lane) {
        const glm::vec3 at{LaneX(lane, laneSpacing), 0.0f, row.z};
        const bool blocked = std::find(row.lanes.begin(), row.lanes.end(), lane) != row.lanes.end();
        if (!blocked) {
            // Coins in the lanes a dodge leads to.
            if (row.practice == Practice::Dodge) PlaceIn(root, hurdles.coins, at + glm::vec3(0.0f, kCoinHeight, 0.0f));
            continue;
        }
        GameObject* hurdle = nullptr;
        switch (row.practice) {
            case Practice::Jump: hurdle = &PlaceIn(root, hurdles.small, at); break;
            // Its own tag: it rewinds the runner even after the tutorial is marked done.
            case Practice::Roll: hurdle = &PlaceIn(root, hurdles.large, at); hurdle->SetTag("LargeBarigadeTut"); break;
            case Practice::Dodge: hurdle = &PlaceIn(root, hurdles.train, at); break;
        }
        // In the track's own space: the track is built where it stands later.
        const glm::mat4 toTrack = glm::inverse(root.transform().localToWorldMatrix());
        const engine::Bounds box = HurdleBox(*hurdle).Transformed(toTrack);
        const GestureWindow laneWindow = WindowOf(row.practice, box, at.x, runner);
        window.last = std::min(window.last, laneWindow.last);
        window.seconds = std::min(window.seconds, laneWindow.seconds);
        behind = std::max(behind, box.max().z);
    }
    const float cuePace = CuePace(window, pace);
    // A gate is met when the body's front reaches its near face.
    const float front = RunnerBody(runner).z * 0.5f;
    const float cue = window.last - kCueLeadSeconds * runner.startSpeed * cuePace + front;
    AddHint(root, cue, HintFor(row.practice), laneSpacing);
    AddGate(root, "Tutorial Cue Pace", cue, laneSpacing).AddComponent<TutorialPace>().pace = cuePace;
    // The pace comes back once the whole runner is past the row.
    AddGate(root, "Tutorial Row Passed", behind + 2.0f * front + 1.0f, laneSpacing).AddComponent<TutorialPace>().pace = pace;
    return cue;
}

void BuildTutorialLessons(GameObject& root, const RunnerTuning& runner, float laneSpacing, float length) {
    const TutorialHurdles hurdles;
    for (const Lesson& lesson : Lessons()) {
        float show = lesson.show;
        for (const PracticeRow& row : lesson.rows) {
            const float cue = PlaceRow(root, row, hurdles, runner, laneSpacing, kLessonPace);
            // The picture comes with the first row's arrow, a step before it so that the
            // arrow's slower pace follows the picture's.
            if (&row == &lesson.rows.front()) show = cue - kLongestStep;
        }
        // A revive after a hit on the tutorial starts the lesson again.
        AddGate(root, "Tutorial Revive Point", show - kRevivePointLead - kTutorialGate.depth, laneSpacing)
            .AddComponent<tutorislLastTrigger>();
        AddGate(root, "Tutorial Show", show, laneSpacing).AddComponent<Tutorial>().deactive = true;
        AddGate(root, "Tutorial Hide", lesson.hide, laneSpacing).AddComponent<Tutorial>().deactive = false;
    }
    // Past the lane lesson's hide trigger the runner is back at full speed.
    for (const PracticeRow& row : MixedPractice()) PlaceRow(root, row, hurdles, runner, laneSpacing, 1.0f);
    // The last picture ends the hints for good.
    AddHint(root, Lessons().back().show, &TutorialManager::TutorailOff, laneSpacing);
    // Coins down the middle for the rest of the way, where a double tap can be tried.
    for (float z = Lessons().back().show + kRevivePointLead; z + kCoinSetLength < length; z += 2.0f * kCoinSetLength) {
        PlaceIn(root, hurdles.coins, {LaneX(1, laneSpacing), kCoinHeight, z});
    }
}

// Placed instead of the theme runs until the tutorial is done.
engine::Template TutorialTrack(const TrackTuning& tuning, const RunnerTuning& runner) {
    const Stretch stretch = StretchOf(tuning, Theme::Fernhollow, tuning.tutorialLength, 999u);
    return {"tutorial track", [stretch, runner](GameObject& root) {
                BuildScenery(root, Theme::Fernhollow, stretch);
                Joint(root, "Spwan Point", {0.0f, 0.0f, stretch.length});
                BuildTutorialLessons(root, runner, stretch.laneSpacing, stretch.length);
            }};
}

}  // namespace

TrackTuning ReadTrackTuning(const DataField& table, float laneSpacing) {
    TrackTuning tuning;
    tuning.laneSpacing = laneSpacing;
    const DataField patchLength = table["patchLength"];
    tuning.patchLength = patchLength.Float(0.0f, kLongestStretch);
    if (!(tuning.patchLength > kFastestRunner)) {
        patchLength.Fail("must be over " + ShowNumber(kFastestRunner) +
                         ": one patch a second has to outrun the runner flying with the jetpack");
    }
    // A tile a unit long already means hundreds of them in a patch.
    tuning.groundTileLength = table["groundTileLength"].Float(1.0f, tuning.patchLength);
    const DataField tutorialLength = table["tutorialLength"];
    tuning.tutorialLength = tutorialLength.Float(0.0f, kLongestStretch);
    if (tuning.tutorialLength - LastTutorialTrigger() < kTrackInView) {
        tutorialLength.Fail("must be at least " + ShowNumber(LastTutorialTrigger() + kTrackInView) +
                            ": the normal track is placed at the tutorial track's end when the last "
                            "tutorial picture shows, so that end must be out of view then");
    }
    tuning.connection = ReadConnection(table["connection"]);
    tuning.fixedSpotPatchesFrom = table["fixedSpotPatchesFrom"].Int(0, kLatestPaceChange);

    std::map<std::string, SpotLayout> layouts;
    for (const auto& [name, layout] : table["fixedSpotLayouts"].Entries()) {
        layouts.emplace(name, ReadLayout(name, layout, tuning.patchLength));
    }

    const DataField themes = table["themes"];
    for (std::size_t t = 0; t < kThemeNames.size(); ++t) {
        const DataField theme = themes[kThemeNames[t]];
        ThemeTuning& out = tuning.themes[t];
        // Each prop is a small model of its own.
        out.propsPer100 = theme["propsPer100"].Float(0.0f, 50.0f);
        for (const DataField& name : theme["fixedSpotPatches"].Items(1)) {
            const auto it = layouts.find(name.Text(1, 100));
            if (it == layouts.end()) name.Fail("names no layout of fixedSpotLayouts");
            out.fixedSpotPatches.push_back(it->second);
        }
    }
    return tuning;
}

void FillPlatformManager(PlatformManager& platforms, const RunnerTuning& runner) {
    const TrackTuning& tuning = Tables().track;
    platforms.fernhollowPatches = ThemePatches(Theme::Fernhollow, tuning);
    platforms.saltmarrowPatches = ThemePatches(Theme::Saltmarrow, tuning);
    platforms.cindervalePatches = ThemePatches(Theme::Cindervale, tuning);
    platforms.wrenmoorPatches = ThemePatches(Theme::Wrenmoor, tuning);
    platforms.connectionPatch = ConnectionPatches(tuning);
    platforms.tutPath = TutorialTrack(tuning, runner);
    platforms.fixedSpotPatchesFrom = tuning.fixedSpotPatchesFrom;
    platforms.patchesTexture = ConnectionStartTextures();
    platforms.patchesEndTexture = ConnectionEndTextures();
    platforms.wrenmoorTextures = PavingTextures();
}

}  // namespace content
