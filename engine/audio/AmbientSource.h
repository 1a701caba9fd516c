#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace engine {

// A looping sound of a place (water under a bridge, wind, a tunnel's echo), heard from the
// scene's listener: it sounds only while the listener is within reach, grows louder as it
// comes near and is panned to the side of the listener it stands on. It plays through an
// audio source on its own object, so volumes and the sound switch apply to it as to any other.
class AmbientSource : public Behaviour {
public:
    AudioClipPtr clip;
    float volume = 1.0f;
    float reach = 40.0f;     // units from the listener at which it falls silent
    float panWidth = 10.0f;  // units to the side at which it is heard from that side only

    // The gain and pan for the listener at `listener` (world position and right-hand
    // direction); the gain is 0 out of reach.
    struct Heard {
        float gain, pan;
    };
    Heard HeardFrom(const glm::vec3& listener, const glm::vec3& right) const;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<AudioSource> source_;
};

}  // namespace engine
