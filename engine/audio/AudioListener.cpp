/*
 * While enabled, the component offers its object's transform to the audio system as the listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioSystem* audio = gameObject().engine().TryService<AudioSystem>()) audio->SetListener(Ref<const Transform>(transform()));
}

void AudioListener::OnDisable() {
    AudioSystem* audio = gameObject().engine().TryService<AudioSystem>();
    // Another listener may have taken over since, and it must stay registered.
    if (audio && audio->listener() == &transform()) audio->SetListener({});
}

}  // namespace engine
