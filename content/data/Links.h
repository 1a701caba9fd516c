#pragma once

#include "game/services/Links.h"

namespace content {

// The game's links from content/data/links.json.
GameLinks ReadLinks();

}  // namespace content
