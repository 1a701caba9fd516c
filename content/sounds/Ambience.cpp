/*
 * Hangs looping sounds on scenery pieces: a general helper creates an object holding the audio
 * source, and the bridge helper calls it once per side, then sets each source's reach to suit the
 * deck.
 */
#include "content/sounds/Ambience.h"

#include <cmath>
#include <tuple>

#include "content/models/Shapes.h"
#include "content/sounds/Synth.h"

namespace content {

engine::AmbientSource& AddAmbience(engine::GameObject& piece, const char* name, const engine::AudioClipPtr& clip,
                                   const glm::vec3& at, float volume) {
    engine::GameObject& holder = Joint(piece, name, at).gameObject();
    auto& ambience = holder.AddComponent<engine::AmbientSource>();
    ambience.clip = clip;
    ambience.volume = volume;
    return ambience;
}

void AddBridgeWind(engine::GameObject& piece, float from, float to, float laneSpacing) {
    const float middle = 0.5f * (from + to);
    // One and a half lane spacings plus 4, so a spacing of 2 puts the winds at x = -7 and x = 7.
    const float side = 1.5f * laneSpacing + 4.0f;
    const auto& clips = Sounds().bridgeWind;
    for (const auto& [name, x, clip] : {std::tuple{"WindLeft", -side, clips[0]}, std::tuple{"WindRight", side, clips[1]}}) {
        engine::AmbientSource& wind = AddAmbience(piece, name, clip, {x, 2.0f, middle}, 0.35f);
        // Heard from the bank before the deck to the bank after it.
        wind.reach = 0.5f * std::abs(to - from) + 20.0f;
    }
}

}  // namespace content
