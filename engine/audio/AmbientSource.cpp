/*
 * Once per late update, the listener's position becomes a gain and a pan, which start, adjust or
 * stop a looping voice on the object's AudioSource.
 */
#include "engine/audio/AmbientSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

AmbientSource::Heard AmbientSource::HeardFrom(const glm::vec3& listener, const glm::vec3& right) const {
    const glm::vec3 offset = transform().position() - listener;
    const float distance = glm::length(offset);
    // The negated comparisons also catch NaN, and a reach of zero never gets to the division
    // below.
    if (!(reach > 0.0f) || !(distance < reach)) return {0.0f, 0.0f};
    // Squared, so the sound swells late as a place comes near rather than droning from afar.
    const float nearness = 1.0f - distance / reach;
    const float width = std::max(panWidth, 1e-3f);
    // With reach 40, a distance of 20 leaves a quarter of the volume; 5 units to the right with
    // panWidth 10 pans to 0.5.
    return {std::clamp(volume, 0.0f, 1.0f) * nearness * nearness, std::clamp(glm::dot(offset, right) / width, -1.0f, 1.0f)};
}

void AmbientSource::Awake() {
    source_ = gameObject().GetComponent<AudioSource>();
    if (!source_) source_ = gameObject().AddComponent<AudioSource>();
    source_->loop = true;
}

void AmbientSource::LateUpdate() {
    AudioSystem* audio = gameObject().engine().TryService<AudioSystem>();
    const Transform* ears = audio ? audio->listener() : nullptr;
    const Heard heard = ears && clip ? HeardFrom(ears->position(), ears->right()) : Heard{0.0f, 0.0f};
    if (heard.gain <= 0.0f) {
        if (source_->isPlaying()) source_->Stop();
        return;
    }
    // Level and clip are set before Play, which reads them when it starts the voice.
    source_->volume = heard.gain;
    source_->panStereo = heard.pan;
    if (!source_->isPlaying()) {
        source_->clip = clip;
        source_->Play();
    }
}

void AmbientSource::OnDisable() {
    if (source_) source_->Stop();
}

}  // namespace engine
