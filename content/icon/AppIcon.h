#pragma once

#include <cstdint>
#include <vector>

namespace content {

// The game's icon, drawn from shapes at any size: a gold coin over three lanes running to
// the horizon, on a rounded square of sky. RGBA, top row first, transparent outside.
std::vector<std::uint8_t> DrawAppIcon(int size);

}  // namespace content
