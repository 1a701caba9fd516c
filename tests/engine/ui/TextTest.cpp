/*
 * Checks how a label becomes a picture on the screen: its size, when it is drawn anew, where it is
 * placed and how lines break. Most tests change the label and then collect the frame's quads,
 * looking at the single quad's texture and corners. One test goes to the rasteriser directly,
 * because it has to control how long that object lives. Exact glyph shapes are not compared; sizes
 * are held to bounds or to each other.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/FontRasterizer.h"
#include "tests/engine/ui/UiTest.h"

namespace {

// A 600x200 label in the middle of the screen: (240,860)-(840,1060) at the reference size.
class TextTest : public uitest::UiTest {
protected:
    TextTest() {
        label.text = "Lane Dash 123";
        label.fontSize = 48;
    }

    // A wrong number of quads is noted without stopping the test; with none, an empty quad is
    // returned so that front() is not called on an empty list.
    engine::ScreenQuad OnlyQuad(int width = 1080, int height = 1920) {
        const auto quads = Quads(width, height);
        EXPECT_EQ(quads.size(), 1u);
        return quads.empty() ? engine::ScreenQuad{} : quads.front();
    }

    static bool HasInk(const engine::Texture& texture) {
        // Pixels are four bytes each with alpha last, hence the start at 3 and the step of 4. More
        // than half opaque is asked for, so a faint edge does not count as ink.
        for (std::size_t i = 3; i < texture.pixels.size(); i += 4) {
            if (texture.pixels[i] > 128) return true;
        }
        return false;
    }

    engine::Text& label = Widget("Label", {0.5f, 0.5f}, {600, 200}).AddComponent<engine::Text>();
};

TEST_F(TextTest, ItRasterisesToATextureOfASensibleSizeWithInkOnIt) {
    const engine::ScreenQuad quad = OnlyQuad();
    ASSERT_NE(quad.texture, nullptr);
    const engine::Texture& texture = *quad.texture;
    EXPECT_GE(texture.height, 48);
    EXPECT_LE(texture.height, 80);
    EXPECT_GT(texture.width, 13 * 48 / 3);  // thirteen glyphs, none narrower than a third of the size
    EXPECT_LT(texture.width, 13 * 48);
    EXPECT_EQ(texture.pixels.size(), static_cast<std::size_t>(texture.width * texture.height * 4));
    EXPECT_TRUE(HasInk(texture));
    // The quad takes the picture's own size, not the label's 600x200 rect, so at this scale one
    // texel covers one pixel.
    EXPECT_FLOAT_EQ(quad.max.x - quad.min.x, static_cast<float>(texture.width));
    EXPECT_FLOAT_EQ(quad.max.y - quad.min.y, static_cast<float>(texture.height));
}

TEST_F(TextTest, ThePictureIsKeptUntilTheTextOrItsLookChanges) {
    // Holding the old picture also keeps its address in use, so a new one cannot pass for it when
    // pointers are compared.
    const engine::TexturePtr first = OnlyQuad().texture;
    label.color = {1, 0, 0, 0.5f};
    const engine::ScreenQuad tinted = OnlyQuad();
    EXPECT_EQ(tinted.texture, first) << "a colour only tints the quad";
    EXPECT_EQ(tinted.color, label.color);

    label.text = "Lane Dash 1234";
    const engine::TexturePtr longer = OnlyQuad().texture;
    EXPECT_NE(longer, first);
    EXPECT_GT(longer->width, first->width);

    label.bold = true;
    const engine::TexturePtr bold = OnlyQuad().texture;
    EXPECT_GT(bold->width, longer->width);

    const engine::TexturePtr half = OnlyQuad(540, 960).texture;  // drawn at the window's size
    // At half scale the size 48 is drawn as 24; the 3 pixels allow for rounding.
    EXPECT_NEAR(half->height, bold->height / 2, 3);

    label.text.clear();
    EXPECT_TRUE(Quads().empty());
}

// The back-end lets a drawn text's pixels go and asks for them again when it must upload
// the picture anew, so painting has to give back exactly the first picture.
TEST_F(TextTest, ThePicturePaintsItselfAgainTheSameWhileTheRasteriserLives) {
    const struct {
        const char* text;
        int size;
        bool bold;
        engine::TextAnchor alignment;
    } cases[] = {{"Lane Dash 123", 48, false, engine::TextAnchor::MiddleCenter},
                 {"two\nlines", 30, true, engine::TextAnchor::UpperRight}};
    auto fonts = std::make_unique<engine::FontRasterizer>();
    std::vector<engine::TexturePtr> pictures;
    for (const auto& c : cases) {
        const engine::TexturePtr picture = fonts->Render(c.text, c.size, c.bold, c.alignment);
        ASSERT_NE(picture, nullptr) << c.text;
        ASSERT_TRUE(picture->paint);
        EXPECT_EQ(picture->paint(), picture->pixels) << c.text;
        pictures.push_back(picture);
    }
    // The first picture is painted after the second was rendered, so each has to remember its own
    // text and look.
    EXPECT_NE(pictures[0]->paint(), pictures[1]->paint());
    // The pictures outlive the rasteriser here, and painting must then give back nothing instead
    // of reaching for it.
    fonts.reset();
    for (const engine::TexturePtr& picture : pictures) EXPECT_TRUE(picture->paint().empty());
}

TEST_F(TextTest, AlignmentPlacesThePictureInsideItsRect) {
    label.alignment = engine::TextAnchor::UpperLeft;
    engine::ScreenQuad quad = OnlyQuad();
    EXPECT_FLOAT_EQ(quad.min.x, 240.0f);
    // Quads count y downwards, so the smallest y is the top edge; the label is centred, so its
    // numbers are the same either way up.
    EXPECT_FLOAT_EQ(quad.min.y, 860.0f);

    label.alignment = engine::TextAnchor::LowerRight;
    quad = OnlyQuad();
    EXPECT_FLOAT_EQ(quad.max.x, 840.0f);
    EXPECT_FLOAT_EQ(quad.max.y, 1060.0f);

    label.alignment = engine::TextAnchor::MiddleCenter;
    quad = OnlyQuad();
    EXPECT_NEAR((quad.min.x + quad.max.x) / 2, 540.0f, 0.5f);
    EXPECT_NEAR((quad.min.y + quad.max.y) / 2, 960.0f, 0.5f);
}

TEST_F(TextTest, LinesBreakAtNewlines) {
    label.text = "Lane Dash";
    const engine::TexturePtr one = OnlyQuad().texture;
    label.text = "Lane\nDash";
    const engine::TexturePtr two = OnlyQuad().texture;
    // Two lines may be a few pixels short of twice the height of one, hence the slack of 4.
    EXPECT_GE(two->height, 2 * one->height - 4);
    EXPECT_LT(two->width, one->width);
}

}  // namespace
