#pragma once

#include <string>

#include "content/screens/Widgets.h"
#include "engine/ui/Image.h"
#include "game/behaviours/SpriteAnimation.h"

namespace content {

// A four-pointed star at `box` in `parent`, tinted `colour`, whose frames `frames` plays
// over and over: it grows, flashes and shrinks.
engine::Image& Twinkle(engine::GameObject& parent, const std::string& name, const Box& box, const glm::vec4& colour,
                       SpriteFrames& frames);

}  // namespace content
