/*
 * Draws and measures text with font faces that are opened on first use, one per size and weight,
 * and kept until the rasteriser is destroyed. Measuring and drawing share these faces through one
 * Fonts object. A failure yields a null texture, a width of 0 or a line height equal to the pixel
 * size, and only the first one is logged. A texture made here can rasterise its text again for as
 * long as the rasteriser exists.
 */
#include "engine/ui/FontRasterizer.h"

#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Takes the anchor's column from its numeric value, which relies on TextAnchor listing left,
// centre and right in turn for each row: 4 leaves 1 and is centred, 5 leaves 2 and goes right.
int WrappedAlign(TextAnchor alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 0: return TTF_WRAPPED_ALIGN_LEFT;
        case 1: return TTF_WRAPPED_ALIGN_CENTER;
        default: return TTF_WRAPPED_ALIGN_RIGHT;
    }
}

}  // namespace

// Open fonts by size and weight; TTF keeps one face per point size.
struct FontRasterizer::Fonts {
    std::map<std::tuple<int, bool>, TTF_Font*> open;
    bool ready = false;
    bool reportedFailure = false;

    // One flag covers every kind of failure, so text that fails each frame cannot flood the log.
    void ReportOnce(const std::string& what) {
        if (reportedFailure) return;
        reportedFailure = true;
        Log::Error("Text cannot be drawn: " + what);
    }

    // A face that fails to open is not remembered, so the next call tries it again.
    TTF_Font* Get(int pixelSize, bool bold) {
        const auto key = std::make_tuple(pixelSize, bold);
        if (auto it = open.find(key); it != open.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(bold ? kBoldFont : kRegularFont, pixelSize);
        if (!font) {
            ReportOnce(TTF_GetError());
            return nullptr;
        }
        open.emplace(key, font);
        return font;
    }

    // Null for empty text or when the font cannot draw it.
    SurfacePtr Rasterise(const std::string& text, int pixelSize, bool bold, TextAnchor alignment) {
        if (text.empty() || pixelSize <= 0 || !ready) return nullptr;
        TTF_Font* font = Get(pixelSize, bold);
        if (!font) return nullptr;
        // Alignment is state of the cached face, which texts with other anchors also use, so it is
        // set before every render.
        TTF_SetFontWrappedAlign(font, WrappedAlign(alignment));
        // A wrap length of 0 breaks lines only at '\n'.
        SurfacePtr rendered(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
        if (!rendered) {
            ReportOnce(TTF_GetError());
            return nullptr;
        }
        // Fixes the byte order to R, G, B, A on any platform; RowsOf counts on these four bytes
        // per pixel.
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba) ReportOnce(SDL_GetError());
        return rgba;
    }
};

namespace {

// Packs the rows tightly, because a surface may pad each one. At a width of 3 a row holds 12
// bytes; with a pitch of 16 the last 4 are skipped.
std::vector<std::uint8_t> RowsOf(const SDL_Surface& rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(rgba.w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba.h));
    const auto* source = static_cast<const std::uint8_t*>(rgba.pixels);
    for (int row = 0; row < rgba.h; ++row) {
        std::memcpy(pixels.data() + rowBytes * static_cast<std::size_t>(row),
                    source + static_cast<std::ptrdiff_t>(row) * rgba.pitch, rowBytes);
    }
    return pixels;
}

}  // namespace

FontRasterizer::FontRasterizer() : fonts_(std::make_shared<Fonts>()) {
    fonts_->ready = TTF_Init() == 0;
    if (!fonts_->ready) fonts_->ReportOnce(TTF_GetError());
}

// Faces must be closed while SDL_ttf is still running, and TTF_Quit only balances a TTF_Init that
// succeeded.
FontRasterizer::~FontRasterizer() {
    for (auto& [key, font] : fonts_->open) TTF_CloseFont(font);
    if (fonts_->ready) TTF_Quit();
}

// The line is copied because a string_view need not end in the zero byte that SDL_ttf looks for.
int FontRasterizer::Width(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* font = line.empty() || pixelSize <= 0 || !fonts_->ready ? nullptr : fonts_->Get(pixelSize, bold);
    int width = 0;
    if (!font || TTF_SizeUTF8(font, std::string(line).c_str(), &width, nullptr) != 0) return 0;
    return width;
}

int FontRasterizer::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = pixelSize <= 0 || !fonts_->ready ? nullptr : fonts_->Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

TexturePtr FontRasterizer::Render(const std::string& text, int pixelSize, bool bold, TextAnchor alignment) {
    const SurfacePtr rgba = fonts_->Rasterise(text, pixelSize, bold, alignment);
    if (!rgba) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->name = "text";
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->repeat = false;
    // Rasterised at the window's pixel size and drawn snapped to pixels: never shrunk.
    texture->mipmaps = false;
    texture->pixels = RowsOf(*rgba);
    // Once uploaded the pixels are let go: the same text rasterises to the same picture, if
    // it is ever needed again. Without the rasteriser there is nothing to paint.
    texture->paint = [weak = std::weak_ptr<Fonts>(fonts_), text, pixelSize, bold, alignment] {
        // Holding the fonts weakly keeps a texture that outlives the rasteriser from reaching
        // faces already closed; it gets an empty pixel list instead.
        const std::shared_ptr<Fonts> fonts = weak.lock();
        const SurfacePtr again = fonts ? fonts->Rasterise(text, pixelSize, bold, alignment) : nullptr;
        return again ? RowsOf(*again) : std::vector<std::uint8_t>();
    };
    return texture;
}

}  // namespace engine
