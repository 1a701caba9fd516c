#pragma once

#include <string_view>

namespace engine {

// Easing curves for tweens. Every curve starts at 0 and ends at 1; the back curves
// overshoot on the way, the elastic one wobbles around the end.
enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    BackIn, BackOut,
    SineIn, SineOut, SineInOut,
    ElasticOut,
};

// The curve at t, which is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// A curve from its name as data writes it: "linear", "easeInQuad", "easeOutQuad",
// "easeInOutQuad", "easeInBack", "easeOutBack", "easeInSine", "easeOutSine",
// "easeInOutSine", "easeOutElastic".
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace engine
