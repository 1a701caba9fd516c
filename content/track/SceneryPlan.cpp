#include "content/track/SceneryPlan.h"

#include <algorithm>
#include <utility>

#include "content/track/Scatter.h"
#include "content/track/Themes.h"

namespace content {
namespace {

// Shorter stretches (the ends of a run) carry no set piece.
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

std::vector<std::size_t> KindsOf(const std::vector<PropKind>& kinds, Layer layer) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].layer == layer) found.push_back(i);
    }
    return found;
}

// A kind of the pool other than `previous`.
std::size_t PickOtherThan(Scatter& scatter, const std::vector<std::size_t>& pool, std::size_t previous) {
    const std::size_t at = scatter.Index(pool.size());
    if (pool[at] != previous || pool.size() == 1) return pool[at];
    return pool[(at + 1 + scatter.Index(pool.size() - 1)) % pool.size()];
}

std::optional<Span> SetPieceSpan(const SceneryPlan& plan, Theme theme) {
    if (!plan.setPiece) return std::nullopt;
    const float length = SetPieceKinds(theme).at(plan.setPiece->kind).length;
    return Span{plan.setPiece->z, plan.setPiece->z + length};
}

void PlanRow(SceneryPlan& plan, Theme theme, const Stretch& s, Scatter& scatter, float side, Layer layer) {
    const auto& kinds = PropKinds(theme);
    const std::vector<std::size_t> pool = KindsOf(kinds, layer);
    if (pool.empty()) return;
    const std::optional<Span> piece = SetPieceSpan(plan, theme);
    // Near props come about propsPer100 to each 100 units; middle masses stand shoulder to shoulder.
    const float pitch = s.propsPer100 > 0.0f ? 100.0f / s.propsPer100 : s.length;
    std::size_t previous = kinds.size();
    float z = scatter.Range(0.0f, layer == Layer::Near ? pitch * 0.5f : kMiddleGapMax);
    while (z < s.length) {
        const std::size_t kind = PickOtherThan(scatter, pool, previous);
        const float size = scatter.Range(0.85f, 1.2f);
        const float length = kinds[kind].length * size;
        if (z + length > s.length) break;
        if (piece && z < piece->to + kSetPieceMargin && z + length > piece->from - kSetPieceMargin) {
            z = piece->to + kSetPieceMargin;
            continue;
        }
        const float offset = layer == Layer::Near ? scatter.Range(1.0f, 4.0f) : scatter.Range(8.0f, 13.0f);
        plan.props.push_back({kind, side, z + length * 0.5f, offset, size, scatter.Range(0.0f, 1.0f)});
        previous = kind;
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
        const std::size_t kind = s.seed % pieces.size();
        const float length = pieces[kind].length;
        const float z = s.length * 0.5f - length * 0.5f + scatter.Range(-25.0f, 25.0f);
        plan.setPiece = SetPieceSpot{kind, std::clamp(z, 10.0f, std::max(10.0f, s.length - length - 10.0f))};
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
    if (const std::optional<Span> piece = SetPieceSpan(plan, theme)) dressed.push_back(*piece);
    std::sort(dressed.begin(), dressed.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
    float longest = 0.0f;
    float reached = 0.0f;
    for (const Span& span : dressed) {
        longest = std::max(longest, span.from - reached);
        reached = std::max(reached, span.to);
    }
    return std::max(longest, s.length - reached);
}

}  // namespace content
