#pragma once

#include <cstddef>
#include <vector>

#include "content/track/Hurdles.h"
#include "engine/core/GameObject.h"

namespace content {

struct Stretch;

// Near dressing stands within a few units of the outer rails; middle masses behind it give
// the scale.
enum class Layer { Near, Middle };

// Builds a piece in its holder, whose origin is on the ground at the piece's face towards the
// track and whose +x points away from the track; `variant` (0 to 1) picks heights and details.
using PieceBuilder = void (*)(engine::GameObject& holder, float variant);

// One kind of prop a theme lines its sides with.
struct PropKind {
    const char* name;
    Layer layer;
    float length;  // along the track, before scaling
    PieceBuilder build;
};

// One kind of set piece the track passes through. Its holder's origin is on the middle of
// the track where the piece starts, +z along the track; `halfWidth` is half the track's width.
struct SetPieceKind {
    const char* name;
    float length;  // along the track
    void (*build)(engine::GameObject& holder, float halfWidth, float length);
};

struct PropSpot {
    std::size_t kind = 0;  // into PropKinds(theme)
    float side = 1.0f;     // -1 on the left, +1 on the right
    float z = 0.0f;        // of the prop's middle
    float offset = 0.0f;   // from the track's edge to the prop's near face
    float size = 1.0f;     // scale
    float variant = 0.0f;  // given to the builder
};

struct SetPieceSpot {
    std::size_t kind = 0;  // into SetPieceKinds(theme)
    float z = 0.0f;        // where it starts
};

struct SceneryPlan {
    std::vector<PropSpot> props;
    std::vector<SetPieceSpot> setPieces;  // along the stretch, in order
};

const std::vector<PropKind>& PropKinds(Theme theme);
const std::vector<SetPieceKind>& SetPieceKinds(Theme theme);

// The props of both sides of a stretch and, on a stretch long enough, a set piece in each
// 200 units of it; the same stretch always gets the same plan. Props keep clear of the set
// pieces, and no prop has the kind of the one before it in its row.
SceneryPlan PlanScenery(Theme theme, const Stretch& stretch);

// The longest stretch of one side that the plan leaves bare, counting set pieces as dressing.
float LongestBareStretch(const SceneryPlan& plan, Theme theme, const Stretch& stretch, float side);

}  // namespace content
