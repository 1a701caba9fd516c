/*
 * Builds each entry of a small table as two nested objects under the scenery. The outer one moves
 * steadily sideways, while the inner one holds the visible parts and bobs up and down, so neither
 * motion has to account for the other.
 */
#include "content/track/Balloons.h"

#include <array>
#include <string>

#include "content/models/Palette.h"
#include "content/models/Shapes.h"
#include "engine/render/Mesh.h"
#include "game/behaviours/Motion.h"

namespace content {
namespace {

struct Balloon {
    glm::vec3 at;
    unsigned colour;
    float drift;  // units a second across the sky
};

constexpr std::array kBalloons{Balloon{{-22.0f, 12.0f, 95.0f}, 0xFF5A5A, 0.8f}, Balloon{{14.0f, 17.0f, 120.0f}, 0xFFC83D, 0.5f}};
constexpr float kFloatHeight = 1.2f;  // how far it rises and sinks from where it starts

}  // namespace

void AddBalloons(engine::GameObject& scenery) {
    using namespace engine::Meshes;
    const auto basket = SharedMaterial("balloon.basket", Rgb(0x8A5A2B));
    const auto rope = SharedMaterial("balloon.rope", Rgb(0x4A3A2A));
    for (std::size_t i = 0; i < kBalloons.size(); ++i) {
        const Balloon& b = kBalloons[i];
        engine::GameObject& holder = Joint(scenery, ("Balloon" + std::to_string(i)).c_str(), b.at).gameObject();
        auto& drift = holder.AddComponent<SimpleTranslation>();
        drift.direction = {1.0f, 0.0f, 0.0f};
        drift.speed = b.drift;

        engine::GameObject& body = Joint(holder, "Body", glm::vec3(0.0f)).gameObject();
        // The index keeps the cloth names apart because each balloon has its own colour; basket
        // and rope use one material for them all.
        const auto cloth = SharedMaterial("balloon.cloth." + std::to_string(i), Rgb(b.colour));
        Shape(body, "Envelope", Sphere(), cloth, {0.0f, 3.0f, 0.0f}, {5.0f, 5.6f, 5.0f});
        Shape(body, "Neck", Cylinder(), cloth, {0.0f, 0.4f, 0.0f}, {1.6f, 1.2f, 1.6f});
        // A rope spans y 0 to -1.2, so its top sits inside the neck and its foot 0.15 below the
        // basket's top at -1.05, leaving no gap.
        for (const float x : {-0.5f, 0.5f}) Shape(body, "Rope", Box(), rope, {x, -0.6f, 0.0f}, {0.06f, 1.2f, 0.06f});
        Shape(body, "Basket", Box(), basket, {0.0f, -1.5f, 0.0f}, {1.3f, 0.9f, 1.3f});
        auto& bob = body.AddComponent<TranslationScript>();
        bob.angle = -90.0f;  // straight up and down
        bob.distance = kFloatHeight;
        bob.speed = 1.5f;
        // Set, not drawn: a draw here would shift every seeded run's random track.
        bob.randomDirection = false;
        // Entry 0 starts with 1 and entry 1 with -1, so the two do not bob in step.
        bob.direction = i % 2 == 0 ? 1 : -1;
    }
}

}  // namespace content
