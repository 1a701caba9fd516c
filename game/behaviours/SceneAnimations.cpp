/*
 * Drives scene animations from timers, a trigger and a popup's close call. The resting animation
 * is a chain in which each timer callback schedules the other, so it goes on without a frame
 * update.
 */
#include "game/behaviours/SceneAnimations.h"

#include "engine/core/Time.h"
#include "game/screens/menus/SoundManager.h"

namespace {
constexpr float kRestSeconds = 4.0f;
}  // namespace

void AnimationCompleted::Start() {
    Anim = GetComponent<engine::Animation>();
    // The clip is not started here, so the first timer ends a clip that is already playing. With
    // timeOfAnim 1 it stops at 1 s, plays at 5 s and stops at 6 s.
    Invoke(&AnimationCompleted::waittt, timeOfAnim);
}

void AnimationCompleted::waittt() {
    if (Anim) Anim->Stop();
    Invoke(&AnimationCompleted::waitt, kRestSeconds);
}

void AnimationCompleted::waitt() {
    if (Anim) Anim->Play();
    Invoke(&AnimationCompleted::waittt, timeOfAnim);
}

void AnimationPlay::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || !plant) return;
    if (const engine::Ref<engine::Animation> clips = plant->GetComponentInParent<engine::Animation>()) clips->Play();
}

void ReverseAnimationPlay::Start() { popupReverseAnimation = GetComponent<engine::Animation>(); }

void ReverseAnimationPlay::Done() {
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->PlayPopupSound();
    engine::Time::SetTimeScale(1.0f);
    if (popupReverseAnimation) popupReverseAnimation->Play("PopupClose");
    Invoke(&ReverseAnimationPlay::DisablePopup, 1.0f);
}

void ReverseAnimationPlay::DisablePopup() { gameObject().SetActive(false); }
