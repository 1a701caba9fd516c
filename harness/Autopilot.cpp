#include "harness/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/RampCollider.h"
#include "game/flow/Game.h"
#include "game/flow/GameManager.h"
#include "game/gameplay/GamePlayGUI.h"
#include "game/runner/PlayerScript.h"
#include "game/runner/TimeBody.h"
#include "harness/SwipeSender.h"

namespace app {
namespace {

using Pass = LaneView::Pass;

constexpr float kLookAheadSeconds = 1.6f;
constexpr float kLeastLookAhead = 30.0f;  // while the runner stands still or crawls
constexpr float kLookBehind = 3.0f;       // enough to see a train beside the runner
constexpr float kViewHeight = 40.0f;      // above the jetpack's height, for its coin trail
constexpr float kNothingInView = std::numeric_limits<float>::max();

// A deck is a solid top well above the ground, and the runner is on one once its feet are
// that high; coins above the reach of a jump are not worth steering for.
constexpr float kDeckHeight = 3.0f;
constexpr float kGoodieReach = 7.0f;
// Two solid tops this close along z make one way to run on.
constexpr float kDeckJoin = 1.5f;
// Landing on a roof needs the feet this far above it when they reach its front.
constexpr float kRoofClearance = 0.1f;
// Jumps are timed to take the feet this far over a small barricade, for the frames' steps.
constexpr float kJumpClearance = 0.3f;

// A roll started this many seconds before the runner's front meets a large barricade still
// lasts when it passes under.
constexpr float kRollLead = 0.25f;
constexpr float kLate = -0.02f;  // a frame late still helps
// Forward room a lane needs beyond the slide into it, so the runner is across before a
// hurdle there arrives.
constexpr float kEnterMargin = 3.0f;
// How much farther the nearest threat of another lane must be before leaving a threatened one.
constexpr float kBetterBy = 4.0f;
// How much more a clear lane must offer before leaving a clear lane for it.
constexpr float kGoodiesBetterBy = 2.0f;
constexpr float kPickupWorth = 8.0f;  // a coin is worth 1
constexpr float kSoftHurdleCost = 1.0f;
constexpr float kSettled = 0.3f;  // the runner is in its lane once this close to its middle
// Frames on the ground after a landing before the next jump; the plans leave room for the
// ground covered meanwhile.
constexpr int kGroundedFramesBeforeJump = 2;

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// How a hurdle is got past, or nothing for what is not a hurdle.
std::optional<Pass> PassOf(std::string_view tag) {
    if (IsOneOf(tag, {"Train", "Trainx"})) return Pass::Dodge;
    if (tag == "SmallBarigade") return Pass::Jump;
    if (IsOneOf(tag, {"LargeBarigade", "LargeBarigadeTut"})) return Pass::Roll;
    return std::nullopt;
}

float WorthOf(std::string_view tag) {
    if (tag == "Coin") return 1.0f;
    if (IsOneOf(tag, {"MagnetPower", "JatPackPower", "JatPackPowerPeacock", "DoubleCoin", "DoubleScore", "alphabet"})) {
        return kPickupWorth;
    }
    return 0.0f;
}

// A solid box up off the ground that a runner can stand on.
bool IsRoof(const engine::Collider& collider, const engine::Bounds& box) {
    return dynamic_cast<const engine::BoxCollider*>(&collider) && !collider.isTrigger() && box.max().y >= kDeckHeight &&
           box.min().y > 1.0f;
}

void JoinDecks(std::vector<LaneView::Deck>& decks) {
    std::sort(decks.begin(), decks.end(), [](const auto& a, const auto& b) { return a.near < b.near; });
    std::vector<LaneView::Deck> joined;
    for (const LaneView::Deck& deck : decks) {
        if (!joined.empty() && deck.near <= joined.back().far + kDeckJoin) {
            joined.back().far = std::max(joined.back().far, deck.far);
            joined.back().top = std::max(joined.back().top, deck.top);
        } else {
            joined.push_back(deck);
        }
    }
    decks = std::move(joined);
}

int NearestLane(const std::array<float, 3>& lanes, float x) {
    const auto nearest =
        std::min_element(lanes.begin(), lanes.end(), [x](float a, float b) { return std::abs(a - x) < std::abs(b - x); });
    return static_cast<int>(nearest - lanes.begin());
}

// The runner's moves in the numbers the plans use.
struct Moves {
    std::array<float, 3> lanes{};
    float laneChangeDistance = 0.0f;  // forward travel while sliding one lane across
    float jumpSpeed = 0.0f;           // upward at take-off
    float slideDrop = 0.0f;           // downward speed a slide in the air adds
    float gravity = 0.0f;
    float airSlideGravity = 0.0f;     // after a slide in the air: it drops to the ground in a few frames
};

}  // namespace

// Where the runner's middle may be when it takes off.
struct JumpWindow {
    float from;
    float to;
};

// What the runner is doing this frame, in world units.
struct RunnerView {
    PlayerScript* script = nullptr;
    Moves moves;
    int lane = 1;          // the one it is in or sliding to
    int runningIn = 1;     // the one it is in now
    float x = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
    float front = 0.0f;    // z of its capsule's ends
    float back = 0.0f;
    float bottom = 0.0f;   // of its capsule
    float rising = 0.0f;   // upward speed
    float footing = 0.0f;  // the height it stands on, or comes down on
    float deckEnd = kNothingInView;  // where the deck it is on ends
    float speed = 0.0f;    // forward, units per second
    bool grounded = false;
    bool steady = false;   // grounded long enough to jump well
    bool onDeck = false;   // up on a roof or a ramp
    bool flying = false;   // the jetpack carries it over everything
};

namespace {

// How high the runner's feet will be, on the path they follow now, when its middle gets to z.
float HeightAt(float z, const RunnerView& runner) {
    const float t = (z - runner.z) / runner.speed;
    return runner.bottom + runner.rising * t - 0.5f * runner.moves.gravity * t * t;
}

// Whether the feet, in the air, stay above the hurdle while the capsule passes over it. The
// path bends down, so its lowest points over the hurdle are where it comes and goes.
bool Clears(const LaneView::Hurdle& hurdle, const RunnerView& runner) {
    return HeightAt(hurdle.near - runner.radius, runner) > hurdle.top &&
           HeightAt(hurdle.far + runner.radius, runner) > hurdle.top;
}

// The lane it runs in and the one it heads for.
std::vector<int> Watched(const RunnerView& runner) {
    if (runner.lane == runner.runningIn) return {runner.lane};
    return {runner.runningIn, runner.lane};
}

// Where the runner's middle must be when it leaves the ground for its feet to stay above
// `top` (over its footing) from the moment its middle passes `enter` until it passes `leave`;
// nothing when the top is out of a jump's reach.
std::optional<JumpWindow> TakeOff(float enter, float leave, float top, const RunnerView& runner) {
    const Moves& moves = runner.moves;
    const float height = top - runner.footing;
    const float discriminant = moves.jumpSpeed * moves.jumpSpeed - 2.0f * moves.gravity * height;
    if (discriminant <= 0.0f || moves.gravity <= 0.0f) return std::nullopt;
    const float above = (moves.jumpSpeed - std::sqrt(discriminant)) / moves.gravity;  // seconds after take-off
    const float below = (moves.jumpSpeed + std::sqrt(discriminant)) / moves.gravity;
    return JumpWindow{leave - runner.speed * below, std::min(enter - runner.speed * above, runner.deckEnd)};
}

// Chooses the lane to run in: away from the nearest threat, onto roofs by their ramps, and
// towards coins and pickups when nothing threatens.
class LaneChoice {
public:
    LaneChoice(const TrackAhead& track, const RunnerView& runner) : track_(track), runner_(runner) {
        for (int lane = 0; lane < 3; ++lane) clear_[static_cast<std::size_t>(lane)] = Clear(lane);
    }

    // Distance to the first hurdle of the lane that neither a jump, a roll nor a deck gets
    // the runner past; kNothingInView when there is none in view.
    float ClearAhead(int lane) const { return clear_.at(static_cast<std::size_t>(lane)); }

    int Best() const {
        int best = runner_.lane;
        if (ClearAhead(runner_.lane) != kNothingInView) {
            // A threat ahead: the lane whose nearest threat is farthest away.
            for (int lane = 0; lane < 3; ++lane) {
                if (lane == runner_.lane || !Reachable(lane)) continue;
                const float margin = best == runner_.lane ? kBetterBy : 0.0f;
                if (ClearAhead(lane) > ClearAhead(best) + margin ||
                    (ClearAhead(lane) == ClearAhead(best) && best != runner_.lane && Gain(lane) > Gain(best))) {
                    best = lane;
                }
            }
            return best;
        }
        // Nothing to dodge: stay on a roof, otherwise go for what is worth more in a clear lane.
        if (runner_.onDeck) return best;
        for (int lane = 0; lane < 3; ++lane) {
            if (lane == runner_.lane || ClearAhead(lane) != kNothingInView || !Reachable(lane)) continue;
            const float margin = best == runner_.lane ? kGoodiesBetterBy : 0.0f;
            if (Gain(lane) > Gain(best) + margin) best = lane;
        }
        return best;
    }

private:
    float Clear(int lane) const {
        if (runner_.flying) return kNothingInView;
        const LaneView& view = track_.lane(lane);
        float clear = kNothingInView;
        for (const LaneView::Hurdle& hurdle : view.hurdles) {
            if (hurdle.pass != Pass::Dodge) continue;
            // In its own lane what it has reached is behind it, under it or hit already; in
            // another lane a train beside it closes the lane.
            if (lane == runner_.lane ? hurdle.near < runner_.front : hurdle.far < runner_.back) continue;
            const bool overDeck = std::any_of(view.decks.begin(), view.decks.end(), [&](const LaneView::Deck& deck) {
                return deck.near <= hurdle.near + kDeckJoin && hurdle.far <= deck.far + kDeckJoin && Boardable(deck, lane);
            });
            if (!overDeck) clear = std::min(clear, std::max(0.0f, hurdle.near - runner_.front));
        }
        return clear;
    }

    bool Boardable(const LaneView::Deck& deck, int lane) const {
        const float across = lane == runner_.lane ? 0.0f : runner_.moves.laneChangeDistance;
        // Up the foot of a ramp; from the side only while the foot is still ahead, since the
        // ramp's sides turn a runner away. In its own lane a ramp whose foot lies behind is
        // the one it is running up, for the ramp fills the lane.
        if (deck.fromRamp && (lane == runner_.lane || deck.near >= runner_.z + across)) return true;
        // Or along the deck it stands on, or across to one as high without coming down between.
        return runner_.onDeck && runner_.footing >= deck.top - kRoofClearance && deck.near <= runner_.z &&
               runner_.z + across <= deck.far && DeckUnder(runner_.runningIn, runner_.z, runner_.z + across * 0.5f);
    }

    bool DeckUnder(int lane, float from, float to) const {
        const auto& decks = track_.lane(lane).decks;
        return std::any_of(decks.begin(), decks.end(), [&](const auto& deck) { return deck.near <= from && to <= deck.far; });
    }

    // The runner slides across in one go: every lane on the way must stay clear until it has
    // slid out of it, and the lane it heads for until it is there.
    bool Reachable(int lane) const {
        const auto& lanes = runner_.moves.lanes;
        const float spacing = lanes[1] - lanes[0];
        const float forwardPerSideways = runner_.moves.laneChangeDistance / spacing;
        const int step = lane > runner_.lane ? 1 : -1;
        for (int at = runner_.lane + step, moves = 1; at != lane + step; at += step, ++moves) {
            const float across = static_cast<float>(moves) * spacing + (at == lane ? 0.0f : spacing * 0.5f);
            if (ClearAhead(at) <= across * forwardPerSideways + kEnterMargin) return false;
        }
        return true;
    }

    float Gain(int lane) const {
        const auto& hurdles = track_.lane(lane).hurdles;
        const auto soft = std::count_if(hurdles.begin(), hurdles.end(),
                                        [&](const auto& h) { return h.pass != Pass::Dodge && h.near > runner_.front; });
        return track_.lane(lane).goodies - kSoftHurdleCost * static_cast<float>(soft);
    }

    const TrackAhead& track_;
    const RunnerView& runner_;
    std::array<float, 3> clear_{};
};

}  // namespace

// --- reading the track ---------------------------------------------------------------

void TrackAhead::Read(engine::PhysicsWorld& world, const std::array<float, 3>& lanes, const engine::Bounds& area,
                      float runnerZ, float goodieCeiling) {
    for (LaneView& lane : lanes_) lane = LaneView{};
    hurdleColliders_.clear();
    world.OverlapBox(area, found_, true);
    if (knows) std::erase_if(found_, [this](engine::Collider* collider) { return !knows(*collider); });
    const float halfLane = (lanes[2] - lanes[0]) * 0.25f;
    for (engine::Collider* collider : found_) {
        const engine::Bounds box = collider->bounds();
        const int index = NearestLane(lanes, box.center().x);
        if (std::abs(lanes[static_cast<std::size_t>(index)] - box.center().x) > halfLane) continue;
        LaneView& lane = lanes_[static_cast<std::size_t>(index)];
        const std::string& tag = collider->gameObject().tag();
        if (const auto pass = PassOf(tag)) {
            lane.hurdles.push_back({box.min().z, box.max().z, box.max().y, *pass});
            hurdleColliders_.push_back(collider);
        } else if (const bool ramp = dynamic_cast<const engine::RampCollider*>(collider) != nullptr;
                   ramp || IsRoof(*collider, box)) {
            lane.decks.push_back({box.min().z, box.max().z, box.max().y, ramp});
        } else if (box.min().z > runnerZ && box.center().y < goodieCeiling) {
            lane.goodies += WorthOf(tag);
        }
    }
    for (LaneView& lane : lanes_) {
        std::sort(lane.hurdles.begin(), lane.hurdles.end(), [](const auto& a, const auto& b) { return a.near < b.near; });
        JoinDecks(lane.decks);
    }
}

std::vector<engine::Collider*> Arrivals::Next(const std::vector<engine::Collider*>& now) {
    std::vector<engine::Collider*> arrived;
    for (engine::Collider* collider : now) {
        if (std::none_of(last_.begin(), last_.end(), [collider](const auto& was) { return was == collider; })) {
            arrived.push_back(collider);
        }
    }
    last_.assign(now.begin(), now.end());
    return arrived;
}

// --- playing -------------------------------------------------------------------------

void Autopilot::Update() {
    const engine::Ref<PlayerScript> script = PlayerScript::instance;
    const engine::Ref<GameManager> manager = GameManager::Instance();
    auto* world = gameObject().engine().TryService<engine::PhysicsWorld>();
    if (!script || !script->isActiveAndEnabled() || !script->controller || !manager || !world) return;
    // Also when the hit has just ended the run.
    CountTouches(*world, *script);
    if (Game::gameState != Game::GameState::Playing) return;
    // A person's swipes do nothing while the runner is carried back.
    if (const auto rewind = script->gameObject().GetComponent<TimeBody>(); rewind && rewind->isRewinding) return;

    const float seconds = engine::Time::unscaledDeltaTime();
    clock_ += seconds;
    const engine::Ref<GamePlayGUI> gui = GamePlayGUI::Instance();
    pacing_.Advance(seconds, script->transform().position().z, gui ? gui->coinsCollected : 0);
    if (person_) {
        person_->sight.NextFrame();
        if (const auto landed = person_->hand.Due(clock_)) Perform(*script, landed->gesture, landed->needed);
    }

    const float speed = script->speed * script->speedBoostDueToJetPack;
    const float z = script->controller->capsule().center().z;
    const auto& lanes = manager->lanePositions;
    const float halfLane = (lanes[2] - lanes[0]) * 0.25f;
    const bool flying = script->isJetPackActive != 0;
    const float reach = std::max(speed * kLookAheadSeconds, kLeastLookAhead);
    track_.Read(*world, lanes,
                engine::Bounds::FromMinMax({lanes[0] - halfLane, 0.0f, z - kLookBehind},
                                           {lanes[2] + halfLane, kViewHeight, z + reach}),
                z, flying ? kViewHeight : kGoodieReach);
    stats_.threatsSeen += static_cast<int>(sighted_.Next(track_.hurdles()).size());

    const RunnerView runner = Look(*script, *manager);
    groundedFrames_ = runner.grounded ? groundedFrames_ + 1 : 0;
    lastBottom_ = runner.bottom;
    if (idle || runner.speed <= 0.0f) return;
    Steer(runner);
    if (runner.flying) return;
    JumpOrDrop(runner);
    RollUnder(runner);
}

RunnerView Autopilot::Look(PlayerScript& script, const GameManager& manager) const {
    const engine::Capsule capsule = script.controller->capsule();
    const RunnerTuning& tuning = script.tuning;
    RunnerView runner;
    runner.script = &script;
    runner.moves.lanes = manager.lanePositions;
    runner.speed = script.speed * script.speedBoostDueToJetPack;
    runner.moves.laneChangeDistance = runner.speed * (manager.lanePositions[1] - manager.lanePositions[0]) /
                                      std::max(tuning.laneChangeSpeed, 1.0f);
    runner.moves.jumpSpeed = script.JumpSpeed();
    runner.moves.slideDrop = tuning.airRollDropSpeed;
    runner.moves.gravity = tuning.gravity;
    runner.moves.airSlideGravity = tuning.airRollGravity;
    runner.lane = script.currentLane;
    runner.x = capsule.center().x;
    runner.runningIn = NearestLane(manager.lanePositions, runner.x);
    runner.z = capsule.center().z;
    runner.radius = capsule.radius();
    runner.front = runner.z + runner.radius;
    runner.back = runner.z - runner.radius;
    runner.bottom = capsule.bottom();
    const float dt = engine::Time::deltaTime();
    runner.rising = groundedFrames_ > 0 || dt <= 0.0f ? 0.0f : (runner.bottom - lastBottom_) / dt;
    runner.grounded = script.controller->isGrounded();
    runner.steady = runner.grounded && groundedFrames_ + 1 >= kGroundedFramesBeforeJump;
    runner.flying = script.isJetPackActive != 0;
    // On a deck it stands on it; in the air over one and above it, it comes down on it.
    const LaneView::Deck* under = nullptr;
    for (const LaneView::Deck& deck : track_.lane(runner.runningIn).decks) {
        if (deck.near <= runner.z && runner.z <= deck.far) under = &deck;
    }
    if (runner.grounded) {
        runner.footing = runner.bottom;
    } else if (under && runner.bottom >= under->top - kRoofClearance) {
        runner.footing = under->top;
    }
    runner.onDeck = runner.footing >= kDeckHeight;
    if (runner.onDeck && under) runner.deckEnd = under->far;
    return runner;
}

void Autopilot::CountTouches(engine::PhysicsWorld& world, const PlayerScript& runner) {
    world.OverlapBox(runner.controller->bounds(), touching_, true);
    std::erase_if(touching_, [](const engine::Collider* c) { return !PassOf(c->gameObject().tag()); });
    for (const engine::Collider* hurdle : touched_.Next(touching_)) {
        // A roll gets under a large barricade and the jetpack over everything; the rest is a hit.
        const bool rolledUnder = *PassOf(hurdle->gameObject().tag()) == Pass::Roll && runner.isRolling;
        if (runner.isJetPackActive == 0 && !rolledUnder) {
            ++stats_.threatsTouched;
            pacing_.Hit(hurdle->gameObject().tag());
        }
    }
}

void Autopilot::Steer(const RunnerView& runner) {
    if (std::abs(runner.x - runner.moves.lanes.at(static_cast<std::size_t>(runner.lane))) > kSettled) return;
    const LaneChoice choice(track_, runner);
    const int lane = choice.Best();
    const bool dodging = choice.ClearAhead(runner.lane) != kNothingInView;
    // Two lanes away it swipes twice at once and slides straight across.
    for (int at = runner.lane; at != lane; at += lane > at ? 1 : -1) Swipe(runner, lane > at ? 1 : -1, dodging);
}

// With no lane to dodge into, a jump onto the roof of the car ahead in its lane, unless the
// flight it is on gets there already.
std::optional<JumpWindow> Autopilot::Climb(const RunnerView& runner) const {
    if (runner.script->currentLane != runner.lane || runner.lane != runner.runningIn) return std::nullopt;
    const LaneChoice choice(track_, runner);
    const float clear = choice.ClearAhead(runner.lane);
    if (clear == kNothingInView || choice.Best() != runner.lane) return std::nullopt;
    const float front = runner.front + clear;
    const auto& decks = track_.lane(runner.lane).decks;
    const auto roof =
        std::find_if(decks.begin(), decks.end(), [front](const auto& deck) { return std::abs(deck.near - front) < kDeckJoin; });
    if (roof == decks.end()) return std::nullopt;
    const float enter = front - runner.radius;
    const float top = roof->top + kRoofClearance;
    if (!runner.grounded && HeightAt(enter, runner) > top) return std::nullopt;
    return TakeOff(enter, enter, top, runner);
}

// Small barricades in the lanes it watches, and a roof to climb: one jump over as many of
// the next ones as it can clear, each jump early enough that the ones after it can still be
// made. In the air and coming down too late for the next take-off, it drops at once.
void Autopilot::JumpOrDrop(const RunnerView& runner) {
    std::vector<LaneView::Hurdle> ahead;
    for (const int lane : Watched(runner)) {
        for (const LaneView::Hurdle& hurdle : track_.lane(lane).hurdles) {
            if (hurdle.pass == Pass::Jump && hurdle.near >= runner.front && (runner.grounded || !Clears(hurdle, runner))) {
                ahead.push_back(hurdle);
            }
        }
    }
    std::sort(ahead.begin(), ahead.end(), [](const auto& a, const auto& b) { return a.near < b.near; });
    std::vector<std::optional<JumpWindow>> needed;
    for (const LaneView::Hurdle& hurdle : ahead) {
        needed.push_back(
            TakeOff(hurdle.near - runner.radius, hurdle.far + runner.radius, hurdle.top + kJumpClearance, runner));
    }
    needed.push_back(Climb(runner));
    std::vector<JumpWindow> jumps;
    for (const std::optional<JumpWindow>& window : needed) {
        if (!window || (jumps.empty() && window->to < runner.z)) continue;  // out of reach, or too late for it
        if (!jumps.empty()) {
            const JumpWindow both{std::max(jumps.back().from, window->from), std::min(jumps.back().to, window->to)};
            if (both.from <= both.to) {
                jumps.back() = both;
                continue;
            }
        }
        jumps.push_back(*window);
    }
    if (jumps.empty()) return;
    const Moves& moves = runner.moves;
    const float steadying = kGroundedFramesBeforeJump * runner.speed * engine::Time::deltaTime();
    const float flight = runner.speed * 2.0f * moves.jumpSpeed / moves.gravity + steadying;
    float latest = kNothingInView;
    for (auto jump = jumps.rbegin(); jump != jumps.rend(); ++jump) latest = std::min(jump->to, latest - flight);

    const JumpWindow& first = jumps.front();
    if (runner.grounded) {
        if (runner.steady && runner.z >= std::min((first.from + first.to) * 0.5f, latest) && runner.z <= first.to) {
            Jump(runner);
        }
        return;
    }
    const float height = std::max(0.0f, runner.bottom - runner.footing);
    const float landing =
        (runner.rising + std::sqrt(runner.rising * runner.rising + 2.0f * moves.gravity * height)) / moves.gravity;
    const float dropping = runner.rising - moves.slideDrop;
    const float dropSeconds =
        (dropping + std::sqrt(dropping * dropping + 2.0f * moves.airSlideGravity * height)) / moves.airSlideGravity;
    if (runner.z + runner.speed * landing + steadying > latest &&
        runner.z + runner.speed * dropSeconds + steadying <= latest) {
        SlideDown(runner);
    }
}

// Large barricades: a roll just before the bar.
void Autopilot::RollUnder(const RunnerView& runner) {
    for (const int lane : Watched(runner)) {
        for (const LaneView::Hurdle& hurdle : track_.lane(lane).hurdles) {
            const float seconds = (hurdle.near - runner.front) / runner.speed;
            if (hurdle.pass == Pass::Roll && hurdle.top > runner.bottom && seconds >= kLate && seconds <= kRollLead &&
                !runner.script->isRolling) {
                SlideDown(runner);
            }
        }
    }
}

void Autopilot::Swipe(const RunnerView& runner, int step, bool needed) {
    Ask(*runner.script, step < 0 ? RunnerSwipe::Left : RunnerSwipe::Right, needed);
}

void Autopilot::Jump(const RunnerView& runner) {
    if (!runner.script->hasJumpedFromGround) Ask(*runner.script, RunnerSwipe::Up, true);
}

void Autopilot::SlideDown(const RunnerView& runner) {
    if (!runner.script->isRolling) Ask(*runner.script, RunnerSwipe::Down, true);
}

void Autopilot::Ask(PlayerScript& script, RunnerSwipe gesture, bool needed) {
    if (!person_) {
        Perform(script, gesture, needed);
    } else if (person_->hand.Free(clock_)) {
        person_->hand.Decide(gesture, needed, clock_);
    }
}

void Autopilot::Perform(PlayerScript& script, RunnerSwipe gesture, bool needed) {
    const int lane = script.currentLane;
    const bool jumped = script.hasJumpedFromGround;
    const bool rolling = script.isRolling;
    SendRunnerSwipe(script, gesture);
    const bool changedLane = script.currentLane != lane;
    const bool tookOff = !jumped && script.hasJumpedFromGround;
    const bool rolled = !rolling && script.isRolling;
    stats_.laneChanges += changedLane ? 1 : 0;
    stats_.jumps += tookOff ? 1 : 0;
    stats_.rolls += rolled ? 1 : 0;
    if (needed && (changedLane || tookOff || rolled)) pacing_.Needed(gesture);
}

void Autopilot::PlayAsPerson(const HumanTraits& traits, std::uint64_t seed) {
    person_ = std::make_unique<Person>(traits, seed);
    track_.knows = [this](engine::Collider& collider) { return person_->sight.Knows(collider, clock_); };
}


// --- set-up and report ---------------------------------------------------------------

Autopilot& AddAutopilot(engine::Engine& engine, const Options& options) {
    engine::GameObject& driver = engine.CreateObject("Autopilot");
    engine.DontDestroyOnLoad(driver);
    auto& pilot = driver.AddComponent<Autopilot>();
    pilot.idle = options.autopilotIdle;
    if (options.human) pilot.PlayAsPerson(*options.human, options.seed);
    return pilot;
}

nlohmann::json AutopilotReport(const engine::Engine& engine) {
    const engine::Ref<Autopilot> pilot = engine.FindObjectOfType<Autopilot>();
    if (!pilot) return nullptr;
    const AutopilotStats& stats = pilot->stats();
    return {{"lane_changes", stats.laneChanges},
            {"jumps", stats.jumps},
            {"rolls", stats.rolls},
            {"threats_seen", stats.threatsSeen},
            {"threats_touched", stats.threatsTouched}};
}

nlohmann::json PacingReport(const engine::Engine& engine) {
    const engine::Ref<Autopilot> pilot = engine.FindObjectOfType<Autopilot>();
    return pilot ? pilot->pacing().Report() : nlohmann::json(nullptr);
}

}  // namespace app
