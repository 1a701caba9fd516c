/*
 * Looks the animation component up on each call and hands the clip name on to it. The model
 * reference itself must be set: only the component is checked.
 */
#include "game/runner/ModelClips.h"

#include "engine/render/Animation.h"

void PlayClip(const engine::Ref<engine::GameObject>& model, std::string_view clip) {
    if (auto animation = model->GetComponent<engine::Animation>()) animation->Play(clip);
}

void StopClip(const engine::Ref<engine::GameObject>& model, std::string_view clip) {
    if (auto animation = model->GetComponent<engine::Animation>()) animation->Stop(clip);
}

bool IsPlayingClip(const engine::Ref<engine::GameObject>& model, std::string_view clip) {
    auto animation = model->GetComponent<engine::Animation>();
    return animation && animation->IsPlaying(clip);
}
