/*
 * Applies a tween's eased progress to position, scale, anchored position or opacity. The base
 * class works out the progress and calls Apply, which blends from and to without clamping, so
 * curves that overshoot go past the target. The static move functions set up and start a MoveTween
 * in one call.
 */
#include "engine/ui/Transitions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

MoveTween& StartMove(GameObject& object, bool local, const glm::vec3& target, float seconds, Ease ease) {
    Ref<MoveTween> existing = object.GetComponent<MoveTween>();
    // Reuse replaces a running move instead of competing with it; listeners and useUnscaledTime
    // stay as they were.
    MoveTween& tween = existing ? *existing : object.AddComponent<MoveTween>();
    tween.local = local;
    tween.from = local ? object.transform().localPosition() : object.transform().position();
    tween.to = target;
    tween.duration = seconds;
    tween.ease = ease;
    tween.loop = TweenLoop::Once;
    // Goes back to the start, since a reused tween may stand at 1. Sample also stops playing and
    // applies the position, so the fields must be set before it and PlayForward must follow.
    tween.Sample(0.0f);
    tween.PlayForward();
    return tween;
}

}  // namespace

MoveTween& MoveTween::MoveTo(GameObject& object, const glm::vec3& target, float seconds, Ease ease) {
    return StartMove(object, false, target, seconds, ease);
}

MoveTween& MoveTween::MoveToLocal(GameObject& object, const glm::vec3& target, float seconds, Ease ease) {
    return StartMove(object, true, target, seconds, ease);
}

void MoveTween::Apply(float eased) {
    const glm::vec3 at = from + (to - from) * eased;
    if (local) {
        transform().SetLocalPosition(at);
    } else {
        transform().SetPosition(at);
    }
}

void ScaleTransition::Apply(float eased) { transform().SetLocalScale(from + (to - from) * eased); }

void MoveTransition::Apply(float eased) {
    // The object must have a RectTransform.
    GetComponent<RectTransform>()->anchoredPosition = from + (to - from) * eased;
}

void FadeTransition::Apply(float eased) {
    Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
    CanvasGroup& target = group ? *group : gameObject().AddComponent<CanvasGroup>();
    // The layout multiplies this alpha into the tint handed down to the children.
    target.alpha = from + (to - from) * eased;
}

}  // namespace engine
