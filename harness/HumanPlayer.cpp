#include "harness/HumanPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace app {
namespace {

// A collider's own object or one of its nearest parents carries what draws it: a car's roof
// and ramp hang below the car, a barricade's stripes below its root.
constexpr int kLevelsUp = 2;

// Whether what draws the collider is on screen; a collider drawn by nothing counts as seen.
bool Drawn(const engine::Collider& collider) {
    const engine::Transform* at = &collider.transform();
    for (int level = 0; at && level <= kLevelsUp; ++level, at = at->parent().get()) {
        if (const auto renderer = at->gameObject().GetComponentInChildren<engine::MeshRenderer>()) return renderer->isVisible();
    }
    return true;
}

}  // namespace

float HumanDraws::Reaction() {
    // A triangular spread: most reactions near the likeliest, none outside the range.
    const float least = traits_.reactionLeast;
    const float most = std::max(traits_.reactionMost, least);
    const float likeliest = std::clamp(traits_.reactionMostLikely, least, most);
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(draws_);
    const float span = most - least;
    if (span <= 0.0f) return least;
    const float split = (likeliest - least) / span;
    if (u < split) return least + std::sqrt(u * span * (likeliest - least));
    return most - std::sqrt((1.0f - u) * span * (most - likeliest));
}

std::optional<RunnerSwipe> HumanDraws::Made(RunnerSwipe meant) {
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(draws_);
    mistaken_ = u < traits_.missedGesture + traits_.wrongGesture;
    if (u < traits_.missedGesture) return std::nullopt;
    if (!mistaken_) return meant;
    constexpr std::array<RunnerSwipe, 4> kAll = {RunnerSwipe::Left, RunnerSwipe::Right, RunnerSwipe::Up, RunnerSwipe::Down};
    const int other = std::uniform_int_distribution<int>(1, 3)(draws_);
    const auto at = static_cast<std::size_t>(std::find(kAll.begin(), kAll.end(), meant) - kAll.begin());
    return kAll.at((at + static_cast<std::size_t>(other)) % kAll.size());
}

void HumanSight::NextFrame() {
    std::erase_if(seen_, [](const auto& entry) { return !entry.second.lookedAt || !entry.second.collider; });
    for (auto& [collider, seen] : seen_) seen.lookedAt = false;
}

bool HumanSight::Knows(engine::Collider& collider, float now) {
    if (!Drawn(collider)) {
        seen_.erase(&collider);
        return false;
    }
    auto [entry, fresh] = seen_.try_emplace(&collider);
    Seen& seen = entry->second;
    if (fresh || !seen.collider) seen = Seen{collider, now, draws_.Reaction()};
    seen.lookedAt = true;
    return now - seen.since >= seen.reaction;
}

bool HumanHand::Free(float now) const { return !moving_ && now >= busyUntil_; }

void HumanHand::Decide(RunnerSwipe meant, bool needed, float now) {
    const HumanTraits& traits = draws_.traits();
    const std::optional<RunnerSwipe> made = draws_.Made(meant);
    const float lands = now + traits.swipeSeconds;
    busyUntil_ = std::max(lands, now + traits.betweenSwipes);
    // A gesture gone wrong is noticed when the runner does not do what was meant.
    if (draws_.mistaken()) busyUntil_ = std::max(busyUntil_, lands + draws_.Reaction());
    if (!made) return;
    moving_ = Landed{*made, needed && *made == meant};
    landsAt_ = lands;
}

std::optional<HumanHand::Landed> HumanHand::Due(float now) {
    if (!moving_ || now < landsAt_) return std::nullopt;
    const Landed landed = *moving_;
    moving_.reset();
    return landed;
}

}  // namespace app
