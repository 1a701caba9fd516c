/*
 * Evaluates easing curves through GLM's easing functions and looks curves up by name. The two meet
 * only in the Ease value, so a new curve needs a case in Evaluate, and a row in kNames if data is
 * to name it.
 */
#include "engine/ui/Easing.h"

#include <algorithm>
#include <array>
#include <utility>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, Ease>, 10> kNames{{
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::QuadIn},
    {"easeOutQuad", Ease::QuadOut},
    {"easeInOutQuad", Ease::QuadInOut},
    {"easeInBack", Ease::BackIn},
    {"easeOutBack", Ease::BackOut},
    {"easeInSine", Ease::SineIn},
    {"easeOutSine", Ease::SineOut},
    {"easeInOutSine", Ease::SineInOut},
    {"easeOutElastic", Ease::ElasticOut},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its target.
    if (t <= 0.0f) return 0.0f;
    // Times past the end also give 1, so a late frame cannot carry a tween beyond its target.
    if (t >= 1.0f) return 1.0f;
    const float a = t;
    switch (ease) {
        case Ease::Linear: return a;
        case Ease::QuadIn: return glm::quadraticEaseIn(a);
        case Ease::QuadOut: return glm::quadraticEaseOut(a);
        case Ease::QuadInOut: return glm::quadraticEaseInOut(a);
        case Ease::BackIn: return glm::backEaseIn(a);
        case Ease::BackOut: return glm::backEaseOut(a);
        case Ease::SineIn: return glm::sineEaseIn(a);
        case Ease::SineOut: return glm::sineEaseOut(a);
        case Ease::SineInOut: return glm::sineEaseInOut(a);
        case Ease::ElasticOut: return glm::elasticEaseOut(a);
    }
    // Reached only by a value outside the listed curves, which is then treated as linear.
    return a;
}

bool EaseFromName(std::string_view name, Ease& ease) {
    // The match is exact and case-sensitive; on a miss the caller's ease keeps its value.
    const auto it = std::find_if(kNames.begin(), kNames.end(), [name](const auto& entry) { return entry.first == name; });
    if (it == kNames.end()) return false;
    ease = it->second;
    return true;
}

}  // namespace engine
