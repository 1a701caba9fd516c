/*
 * Keeps a list of materials for the whole program, each with two colours, and recolours those
 * still alive whenever a palette is shown.
 */
#include "game/services/ColourPalette.h"

#include <memory>
#include <vector>

#include "engine/platform/PlayerPrefs.h"

namespace {

struct Switchable {
    std::weak_ptr<engine::Material> material;  // content owns it; a dropped one is skipped
    glm::vec4 usual;
    glm::vec4 safe;
};

std::vector<Switchable>& Registered() {
    static std::vector<Switchable> materials;
    return materials;
}

}  // namespace

bool ColourPalette::colourBlindShown = false;

bool ColourPalette::ColourBlindStored() { return engine::PlayerPrefs::GetInt(kColourBlindKey) != 0; }

void ColourPalette::Register(const engine::MaterialPtr& material, const glm::vec4& safeColour) {
    if (!material) return;
    // The usual colour is read before the next line may replace it, so a material must still have
    // its usual colour when it is registered.
    Registered().push_back({material, material->color, safeColour});
    if (colourBlindShown) material->color = safeColour;
}

void ColourPalette::Apply() { Show(ColourBlindStored()); }

void ColourPalette::Toggle() {
    engine::PlayerPrefs::SetInt(kColourBlindKey, ColourBlindStored() ? 0 : 1);
    Apply();
}

// The stored choice is left alone, so a later Apply can bring the colour-blind palette back.
void ColourPalette::ShowUsual() { Show(false); }

void ColourPalette::Show(bool colourBlind) {
    colourBlindShown = colourBlind;
    for (const Switchable& entry : Registered()) {
        if (const engine::MaterialPtr material = entry.material.lock()) material->color = colourBlind ? entry.safe : entry.usual;
    }
}
