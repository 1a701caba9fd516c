#pragma once

#include "content/data/DataField.h"
#include "game/services/Links.h"

namespace content {

// The game's links of content/data/links.json.
GameLinks ReadLinks(const DataField& table);

}  // namespace content
