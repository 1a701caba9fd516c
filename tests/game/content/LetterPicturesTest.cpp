/*
 * Checks the letter tiles that content::LetterPicture hands out with a paint function in place of
 * pixels. Asking twice for the same letter and state must give the same texture object, and
 * painting it twice must give equal bytes. The painted bytes are then read through At: the
 * corners, one point of the tile, and the whole picture to count white.
 */
#include "content/pickups/Letters.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Pixel {
    int r, g, b, a;
};

// Rows follow one another with four bytes to a pixel: in a picture 64 wide, pixel (6, 32) starts
// at byte (32 * 64 + 6) * 4 = 8216. at() throws on an index past the end.
Pixel At(const std::vector<std::uint8_t>& rgba, int side, int x, int y) {
    const auto i = static_cast<std::size_t>((y * side + x) * 4);
    return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3)};
}

// The pictures are painted only when something draws them; each paint must give the same
// rounded tile with the white letter, grey or green.
TEST(LetterPictures, HoldNoPixelsUntilPaintedAndPaintTheSameTileEachTime) {
    const struct {
        char letter;
        bool picked;
    } cases[] = {{'A', false}, {'A', true}, {'W', false}, {'Q', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.letter << (c.picked ? " picked" : " not picked"));
        const engine::TexturePtr texture = content::LetterPicture(c.letter, c.picked).texture;
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture, content::LetterPicture(c.letter, c.picked).texture) << "one picture per letter and state";
        EXPECT_TRUE(texture->pixels.empty());
        ASSERT_TRUE(texture->paint);
        const std::vector<std::uint8_t> pixels = texture->paint();
        const int side = texture->width;
        ASSERT_EQ(texture->height, side);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(side * side * 4));
        EXPECT_EQ(pixels, texture->paint());

        for (const int x : {0, side - 1}) {
            for (const int y : {0, side - 1}) EXPECT_EQ(At(pixels, side, x, y).a, 0) << "rounded corner " << x << "," << y;
        }
        const Pixel tile = At(pixels, side, 6, side / 2);  // left of the letter
        EXPECT_EQ(tile.a, 255);
        if (c.picked) {
            EXPECT_GT(tile.g, tile.r + 60);
            EXPECT_GT(tile.g, tile.b + 60);
        } else {
            EXPECT_LT(std::abs(tile.r - tile.b), 40);
            EXPECT_LT(tile.g, 200);
        }
        int white = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const Pixel p = At(pixels, side, x, y);
                if (p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) ++white;
            }
        }
        // One fortieth of the picture: with a side of 64, more than 4096 / 40 = 102 pixels. Only
        // full, opaque white counts, so softened edges do not.
        EXPECT_GT(white, side * side / 40) << "the letter is inked in white";
    }
}

TEST(LetterPictures, DifferentLettersPaintDifferentPictures) {
    const engine::TexturePtr a = content::LetterPicture('A', false).texture;
    const engine::TexturePtr o = content::LetterPicture('O', false).texture;
    EXPECT_NE(a->paint(), o->paint());
}

}  // namespace
