#pragma once

#include "engine/core/Engine.h"

namespace content {

// The run's screen: the unicorn bar, the charge badge, the pause panel and the double tap.
engine::Template HudScreen();

}  // namespace content
