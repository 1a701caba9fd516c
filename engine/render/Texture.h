#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ResourceId.h"

namespace engine {

// RGBA8 pixels, top row first. Change `pixels` and bump `version` to have the back-end
// upload it again.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint64_t version = 1;
    bool repeat = true;   // wrap (tiles) or clamp
    bool smooth = true;   // linear or nearest filtering
    bool mipmaps = true;  // smooth textures seen shrunk need them; ones drawn at their own size do not
    // Set on a picture that can be painted again (width * height * 4 bytes): a back-end then
    // paints it when it first needs the pixels and lets them go once uploaded, so a picture
    // seldom shown holds no memory until it is.
    std::function<std::vector<std::uint8_t>()> paint;
    ResourceId id;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
