/*
 * Enabling the object restarts the fade at full `alpha`, and when the tween finishes the object is
 * switched off.
 */
#include "content/scenes/GlowBurst.h"

#include "engine/core/GameObject.h"

namespace content {

void GlowBurst::Awake() {
    onFinished.Add([this] { gameObject().SetActive(false); });
}

void GlowBurst::OnEnable() {
    Sample(0.0f);
    PlayForward();
}

void GlowBurst::Apply(float eased) {
    if (glow) glow->color.a = alpha * (1.0f - eased);
}

}  // namespace content
