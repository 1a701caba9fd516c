#pragma once

#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "content/track/Hurdles.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"

namespace engine {
class Engine;
}

class GameManager;

namespace content {

// The sky behind a theme. The fog takes the same colour, so the far track melts into it.
glm::vec4 SkyColor(Theme theme);

// The light of a theme: the sun's colour and the way it shines, and the sky's light that
// fills the shade.
struct ThemeLight {
    glm::vec4 sun;
    glm::vec4 sky;
    glm::vec3 direction;  // the way the sunlight travels
};
ThemeLight LightOf(Theme theme);

// A stretch of track to dress, running from z = 0 to z = length of its root.
struct Stretch {
    float length = 0.0f;
    float laneSpacing = 0.0f;
    float tileLength = 25.0f;   // the running surface is laid in tiles of about this length
    float propsPer100 = 0.0f;   // props on each side per 100 units of track
    unsigned seed = 0;          // varies where the props stand
};

// The look of a theme on a stretch: the running surface with its lane rails or stripes,
// the ground at both sides, and the theme's props.
void BuildScenery(engine::GameObject& root, Theme theme, const Stretch& stretch);

// A row of stones framing the track at z, for the ends of a theme run. Built inactive.
engine::GameObject& BuildStoneRow(engine::GameObject& root, const char* name, Theme theme, float z,
                                  float laneSpacing);

// Set dressing on one lane, from z over length.
void BuildMud(engine::GameObject& root, Theme theme, float x, float z, float length);
void BuildWater(engine::GameObject& root, Theme theme, float x, float z, float length);

// The two deck pieces at the ends of a bridge. Each has a material of its own, so that its
// texture can follow the neighbouring theme.
struct BridgeEnds {
    engine::GameObject& first;
    engine::GameObject& last;
};

// The bridge between two theme runs over the whole stretch: banks, river, deck, railings
// and lane stripes; `variant` (0 to 8) changes the railings and the frames over the deck.
BridgeEnds BuildBridge(engine::GameObject& root, int variant, const Stretch& stretch);

// Textures of the connection pieces: the first piece fades from theme 0 or 1 into the
// bridge, the last piece from the bridge into theme 0 or 1; themes 2 and 3 use three
// paving variants on both pieces.
std::vector<engine::TexturePtr> ConnectionStartTextures();
std::vector<engine::TexturePtr> ConnectionEndTextures();
std::vector<engine::TexturePtr> PavingTextures();

// Keeps weather falling around the main camera (or `target`): small bursts of the
// particle system on its object at random spots of a box around the followed object.
class WeatherEmitter : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::ParticleSystem> particles;
    glm::vec3 boxMin{0.0f};  // relative to the followed object
    glm::vec3 boxMax{0.0f};
    float burstsPerSecond = 0.0f;
    float clearance = 12.0f;    // how close to the followed object a particle may come ahead of it
    float maxLifetime = 3.5f;   // seconds, when the followed object stands still

protected:
    void Update() override;

private:
    float owed_ = 0.0f;
    float speed_ = 0.0f;  // of the followed object along the track
    float lastZ_ = 0.0f;
    bool followedBefore_ = false;
    std::minstd_rand random_;  // its own, so weather never shifts the game's random draws
};

// The snow (fernhollow) and falling leaves (saltmarrow), stored in the manager's
// snowParticles and leafParticles, both inactive until a theme run shows them.
void BuildWeather(engine::Engine& engine, GameManager& manager);

}  // namespace content
