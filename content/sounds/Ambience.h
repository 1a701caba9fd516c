#pragma once

#include <glm/glm.hpp>

#include "engine/audio/AmbientSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace content {

// A sound of a place for a scenery piece (wind on a bridge, a tunnel's echo), at `at` in the
// piece: a looping clip heard from the camera as the runner comes near, from the side of
// the track it stands on. Returns it, for a piece that wants another reach.
engine::AmbientSource& AddAmbience(engine::GameObject& piece, const char* name, const engine::AudioClipPtr& clip,
                                   const glm::vec3& at, float volume);

// Wind left and right of a bridge whose deck runs from `from` to `to` along the piece,
// heard from beside the outer lanes.
void AddBridgeWind(engine::GameObject& piece, float from, float to, float laneSpacing);

}  // namespace content
