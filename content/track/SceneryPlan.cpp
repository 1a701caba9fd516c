/*
 * Lays out the scenery for one stretch of track as plain data, without creating objects. Set
 * pieces are placed first because the rows of props then step around them; after that each side
 * gets a near and a middle row. All draws come from one Scatter seeded by the stretch, so the same
 * input gives the same plan, and adding or moving a draw changes everything after it.
 * LongestBareStretch measures the widest gap in a finished plan.
 */
#include "content/track/SceneryPlan.h"

#include <algorithm>
#include <utility>

#include "content/track/Scatter.h"
#include "content/track/Themes.h"

namespace content {
namespace {

// A set piece in each this much of a stretch; shorter stretches carry none.
constexpr float kSetPieceEvery = 200.0f;
constexpr float kSetPieceStretch = 150.0f;
// Props keep this far from the ends of a set piece, so none pokes through its walls.
constexpr float kSetPieceMargin = 3.0f;
// Room left between two middle masses, so each reads as a building of its own.
constexpr float kMiddleGapMin = 2.0f;
constexpr float kMiddleGapMax = 7.0f;

struct Span {
    float from;
    float to;
};

// Returns positions in the full list, since that is what a PropSpot stores.
std::vector<std::size_t> KindsOf(const std::vector<PropKind>& kinds, Layer layer) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].layer == layer) found.push_back(i);
    }
    return found;
}

// A kind of the pool other than `previous`.
std::size_t PickOtherThan(Scatter& scatter, const std::vector<std::size_t>& pool, std::size_t previous) {
    // The pool must not be empty; PlanRow returns early in that case.
    const std::size_t at = scatter.Index(pool.size());
    if (pool[at] != previous || pool.size() == 1) return pool[at];
    // Steps 1 to size - 1 places on from the repeated kind, so it cannot land there again: with
    // five kinds and at = 2 the result is 3, 4, 0 or 1.
    return pool[(at + 1 + scatter.Index(pool.size() - 1)) % pool.size()];
}

std::vector<Span> SetPieceSpans(const SceneryPlan& plan, Theme theme) {
    std::vector<Span> spans;
    for (const SetPieceSpot& piece : plan.setPieces) {
        spans.push_back({piece.z, piece.z + SetPieceKinds(theme).at(piece.kind).length});
    }
    return spans;
}

void PlanRow(SceneryPlan& plan, Theme theme, const Stretch& s, Scatter& scatter, float side, Layer layer) {
    const auto& kinds = PropKinds(theme);
    const std::vector<std::size_t> pool = KindsOf(kinds, layer);
    if (pool.empty()) return;
    const std::vector<Span> pieces = SetPieceSpans(plan, theme);
    // Near props come about propsPer100 to each 100 units; middle masses stand shoulder to shoulder.
    const float pitch = s.propsPer100 > 0.0f ? 100.0f / s.propsPer100 : s.length;
    // One past the last index matches no kind, so the first pick is free.
    std::size_t previous = kinds.size();
    float z = scatter.Range(0.0f, layer == Layer::Near ? pitch * 0.5f : kMiddleGapMax);
    while (z < s.length) {
        const std::size_t kind = PickOtherThan(scatter, pool, previous);
        const float size = scatter.Range(0.85f, 1.2f);
        const float length = kinds[kind].length * size;
        // The first prop that would stick out ends the row, even if a shorter kind might still
        // fit.
        if (z + length > s.length) break;
        const auto in = std::find_if(pieces.begin(), pieces.end(), [&](const Span& piece) {
            return z < piece.to + kSetPieceMargin && z + length > piece.from - kSetPieceMargin;
        });
        if (in != pieces.end()) {
            // Always moves forward, so the loop ends. Kind and size are drawn afresh from there.
            z = in->to + kSetPieceMargin;
            continue;
        }
        const float offset = layer == Layer::Near ? scatter.Range(1.0f, 4.0f) : scatter.Range(8.0f, 13.0f);
        plan.props.push_back({kind, side, z + length * 0.5f, offset, size, scatter.Range(0.0f, 1.0f)});
        previous = kind;
        // The larger value wins, so near props stay at least 1 apart however dense the stretch: a
        // prop 8 long at pitch 20 moves on by 14 to 26.
        z += layer == Layer::Near ? std::max(length + 1.0f, pitch * scatter.Range(0.7f, 1.3f))
                                  : length + scatter.Range(kMiddleGapMin, kMiddleGapMax);
    }
}

}  // namespace

SceneryPlan PlanScenery(Theme theme, const Stretch& s) {
    SceneryPlan plan;
    Scatter scatter(s.seed);
    const auto& pieces = SetPieceKinds(theme);
    if (s.length >= kSetPieceStretch && !pieces.empty()) {
        // Each in the middle of its share of the stretch, the kinds taking turns.
        const int count = std::max(1, static_cast<int>(s.length / kSetPieceEvery));
        // A stretch of 450 has two pieces with 225 each; one of 150 still gets one.
        const float share = s.length / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            // The seed picks the first kind: seed 4 with three kinds gives 1, 2, 0.
            const std::size_t kind = (s.seed + static_cast<unsigned>(i)) % pieces.size();
            const float length = pieces[kind].length;
            const float from = share * static_cast<float>(i);
            const float z = from + share * 0.5f - length * 0.5f + scatter.Range(-25.0f, 25.0f);
            // Keeps 10 units free at both ends of the share. The inner max matters when the piece
            // is too long for that, because std::clamp needs its upper bound not to be below the
            // lower.
            plan.setPieces.push_back({kind, std::clamp(z, from + 10.0f, std::max(from + 10.0f, from + share - length - 10.0f))});
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        for (Layer layer : {Layer::Near, Layer::Middle}) PlanRow(plan, theme, s, scatter, side, layer);
    }
    return plan;
}

float LongestBareStretch(const SceneryPlan& plan, Theme theme, const Stretch& s, float side) {
    const auto& kinds = PropKinds(theme);
    std::vector<Span> dressed;
    for (const PropSpot& prop : plan.props) {
        if (prop.side != side) continue;
        const float half = kinds.at(prop.kind).length * prop.size * 0.5f;
        dressed.push_back({prop.z - half, prop.z + half});
    }
    // Set pieces count for both sides.
    for (const Span& piece : SetPieceSpans(plan, theme)) dressed.push_back(piece);
    // The sweep below needs the spans in order of their start.
    std::sort(dressed.begin(), dressed.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    float longest = 0.0f;
    float reached = 0.0f;
    for (const Span& span : dressed) {
        longest = std::max(longest, span.from - reached);
        // A short span may end inside a longer one, so the mark must never move back. Spans 10-30,
        // 15-20 and 45-60 in a stretch of 70 leave gaps of 10, 15 and 10.
        reached = std::max(reached, span.to);
    }
    return std::max(longest, s.length - reached);
}

}  // namespace content
