#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

// Turns text into a texture with DejaVu Sans (SDL2_ttf). Needs no window, so headless
// runs and tests rasterise the same pictures as the game.
class FontRasterizer {
public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    // White glyphs whose alpha is their coverage, so a colour or a fade tints the quad and
    // needs no new picture. Lines break at '\n' and line up as the anchor's column says.
    // Null for empty text, or when the font cannot be opened (logged once).
    TexturePtr Render(const std::string& text, int pixelSize, bool bold, TextAnchor alignment);

    // How wide one line is drawn, and how far apart lines are, in pixels at that size; a
    // font that cannot be opened measures no width and lines one size apart.
    int Width(std::string_view line, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);

private:
    struct Fonts;
    std::shared_ptr<Fonts> fonts_;  // shared with the pictures, which paint themselves again
};

}  // namespace engine
