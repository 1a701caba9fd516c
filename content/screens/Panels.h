#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Animation.h"
#include "game/flow/GameState.h"

class MenuManager;

namespace content {

// A screen with a title and a back button ("BackButton") that clicks and goes back one
// screen. A full screen covers the window; a popup is a card over a dimmed backdrop that
// blocks presses on the screen below and scales in when it opens.
engine::Template TitledPanel(std::string title, ScreenState state, bool isPopup);

// A popup's card of `size` with its title, over a dimmed backdrop filling `root`; it
// scales in when it opens.
engine::GameObject& PopupCard(engine::GameObject& root, const std::string& title, glm::vec2 size);

// The clip "PopupClose": the popup's card shrinks once from full size to `endScale` over
// `seconds`, and stays there until the screen switches the popup off.
engine::AnimationClipPtr PopupCloseClip(float seconds, float endScale);

// Every screen of the game scene but the run's HUD.
void AddScreens(MenuManager& menus);

}  // namespace content
