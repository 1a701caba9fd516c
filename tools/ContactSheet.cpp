// contact_sheet OUT.png IN.png...: lays the pictures out on one sheet, each shrunk to a
// thumbnail with its file name under it, so a whole tour is judged at a glance.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/ui/FontRasterizer.h"

namespace {

constexpr int kThumbWidth = 180;
constexpr int kThumbHeight = 320;
constexpr int kLabelHeight = 28;
constexpr int kGap = 8;
constexpr int kColumns = 8;
constexpr std::uint8_t kBackground = 24;

// Four bytes per pixel, rows from the top without padding, which is the layout Sheet::Index
// assumes.
struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
};

// Owns the RGBA pixels of the whole sheet. Cells are numbered from 0, left to right and then down,
// and a cell must be below the count given to the constructor.
class Sheet {
public:
    // Needs a count of at least 1, because CellLeft and CellTop divide by columns_. Ten pictures
    // give 8 columns, 2 rows and a sheet of 8 * 188 + 8 = 1512 by 2 * 356 + 8 = 720 pixels. The
    // sizes build on each other, so the members must stay declared in this order.
    explicit Sheet(int count)
        : columns_(std::min(count, kColumns)),
          rows_((count + kColumns - 1) / kColumns),
          width_(columns_ * (kThumbWidth + kGap) + kGap),
          height_(rows_ * (kThumbHeight + kLabelHeight + kGap) + kGap),
          rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, kBackground) {
        // The fill put the background value into alpha too; this makes the sheet opaque.
        for (std::size_t i = 3; i < rgba_.size(); i += 4) rgba_[i] = 255;
    }

    // Shrinks the picture into its cell, keeping its shape, by averaging the source pixels
    // that fall on each thumbnail pixel.
    void Place(int cell, const Picture& picture) {
        // The smaller ratio lets both sides fit: 720 x 640 gives min(0.25, 0.5), so 180 x 160 with
        // 80 pixels free above and below. A picture smaller than the cell is enlarged.
        const float scale = std::min(static_cast<float>(kThumbWidth) / static_cast<float>(picture.width),
                                     static_cast<float>(kThumbHeight) / static_cast<float>(picture.height));
        // A very thin picture would round down to no pixels at all, so each side keeps at least
        // one.
        const int w = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
        const int h = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
        const int left = CellLeft(cell) + (kThumbWidth - w) / 2;
        const int top = CellTop(cell) + (kThumbHeight - h) / 2;
        for (int y = 0; y < h; ++y) {
            const int y0 = y * picture.height / h;
            // When enlarging, a band can come out empty: with 160 rows drawn on 320, y = 0 gives 0
            // to 0. Taking at least one row and one column keeps n below from being zero.
            const int y1 = std::max(y0 + 1, (y + 1) * picture.height / h);
            for (int x = 0; x < w; ++x) {
                const int x0 = x * picture.width / w;
                const int x1 = std::max(x0 + 1, (x + 1) * picture.width / w);
                unsigned sum[3] = {0, 0, 0};
                for (int sy = y0; sy < y1; ++sy) {
                    for (int sx = x0; sx < x1; ++sx) {
                        for (int c = 0; c < 3; ++c) sum[c] += picture.rgba.at(Index(sx, sy, picture.width) + static_cast<std::size_t>(c));
                    }
                }
                const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
                for (int c = 0; c < 3; ++c) {
                    rgba_.at(Index(left + x, top + y, width_) + static_cast<std::size_t>(c)) = static_cast<std::uint8_t>(sum[c] / n);
                }
            }
        }
    }

    // Light text centred under the cell, cut at the cell's sides.
    void Label(int cell, const engine::Texture& text) {
        // Text wider than the thumbnail gives a negative offset, so it loses about the same amount
        // on both sides.
        const int left = CellLeft(cell) + (kThumbWidth - text.width) / 2;
        const int top = CellTop(cell) + kThumbHeight + (kLabelHeight - text.height) / 2;
        for (int y = 0; y < text.height; ++y) {
            for (int x = 0; x < text.width; ++x) {
                const int px = left + x;
                const int py = top + y;
                if (px < CellLeft(cell) || px >= CellLeft(cell) + kThumbWidth || py < 0 || py >= height_) continue;
                const unsigned alpha = text.pixels.at(Index(x, y, text.width) + 3);
                for (int c = 0; c < 3; ++c) {
                    auto& out = rgba_.at(Index(px, py, width_) + static_cast<std::size_t>(c));
                    // Only the text's alpha counts, blending from what is there towards grey 235:
                    // over 24, alpha 128 gives (24 * 127 + 235 * 128) / 255 = 129.
                    out = static_cast<std::uint8_t>((out * (255 - alpha) + 235 * alpha) / 255);
                }
            }
        }
    }

    bool Write(const std::filesystem::path& file, std::string& error) const {
        return engine::WritePng(file, rgba_, width_, height_, error);
    }

private:
    // Byte offset of a pixel's red value. Widening before the multiplication keeps large pictures
    // from overflowing int.
    static std::size_t Index(int x, int y, int width) {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    }
    int CellLeft(int cell) const { return kGap + (cell % columns_) * (kThumbWidth + kGap); }
    int CellTop(int cell) const { return kGap + (cell / columns_) * (kThumbHeight + kLabelHeight + kGap); }

    int columns_;
    int rows_;
    int width_;
    int height_;
    std::vector<std::uint8_t> rgba_;
};

// The name at the usual size, or smaller when that would not fit under the thumbnail.
engine::TexturePtr LabelText(engine::FontRasterizer& font, const std::string& name) {
    constexpr int kLabelSize = 15;
    auto text = font.Render(name, kLabelSize, false, engine::TextAnchor::MiddleCenter);
    if (text && text->width > kThumbWidth) {
        // Scales the size by the overshoot: 270 pixels wide at 15 gives 15 * 180 / 270 = 10. Below
        // 8 it stops shrinking, so a very long name can still be too wide and is cut by Label.
        const int fitting = std::max(8, kLabelSize * kThumbWidth / text->width);
        text = font.Render(name, fitting, false, engine::TextAnchor::MiddleCenter);
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: contact_sheet OUT.png IN.png...\n";
        return 2;
    }
    Sheet sheet(argc - 2);
    engine::FontRasterizer font;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path file = argv[i];
        Picture picture;
        std::string error;
        // Place divides by both dimensions, so an empty picture has to be turned away here. One
        // bad input ends the run before the sheet is written.
        if (!engine::ReadPng(file, picture.rgba, picture.width, picture.height, error) || picture.width <= 0 ||
            picture.height <= 0) {
            std::cerr << "contact_sheet: " << file.string() << ": " << error << '\n';
            return 1;
        }
        sheet.Place(i - 2, picture);
        // A name that yields no texture just leaves its cell without a label.
        if (const auto text = LabelText(font, file.stem().string())) sheet.Label(i - 2, *text);
    }
    std::string error;
    if (!sheet.Write(argv[1], error)) {
        std::cerr << "contact_sheet: " << error << '\n';
        return 1;
    }
    return 0;
}
