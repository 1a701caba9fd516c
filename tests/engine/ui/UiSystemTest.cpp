/*
 * Checks the list of quads the UI hands over for drawing: their corners, texture coordinates,
 * colours and order. Each test builds widgets, collects the quads of a frame and compares them one
 * by one, so the position in the list is part of what is tested. Quads are in screen pixels with
 * the origin at the top left, while widgets are placed with y growing upwards. Changes to a widget
 * show up the next time quads are collected, which is why the tests collect again after each
 * change.
 */
#include "engine/ui/UiSystem.h"

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UiTest.h"

namespace {

using UiSystemTest = uitest::UiTest;

// Opaque white with four bytes per pixel; the tests using it care about the texture's size and
// identity, not its content.
engine::TexturePtr MakeTexture(int width, int height) {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
    return texture;
}

// Positions are in pixels and texture coordinates run from 0 to 1, so the latter get the tighter
// tolerance.
void ExpectQuad(const engine::ScreenQuad& quad, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                const std::string& what) {
    EXPECT_NEAR(quad.min.x, min.x, 1e-3) << what;
    EXPECT_NEAR(quad.min.y, min.y, 1e-3) << what;
    EXPECT_NEAR(quad.max.x, max.x, 1e-3) << what;
    EXPECT_NEAR(quad.max.y, max.y, 1e-3) << what;
    EXPECT_NEAR(quad.uvMin.x, uvMin.x, 1e-5) << what;
    EXPECT_NEAR(quad.uvMin.y, uvMin.y, 1e-5) << what;
    EXPECT_NEAR(quad.uvMax.x, uvMax.x, 1e-5) << what;
    EXPECT_NEAR(quad.uvMax.y, uvMax.y, 1e-5) << what;
}

void ExpectColor(const engine::ScreenQuad& quad, glm::vec4 expected, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(quad.color[i], expected[i], 1e-6) << what << " channel " << i;
}

struct FillCase {
    engine::FillMethod method;
    float amount;
    glm::vec2 min, max;      // screen pixels, origin top left
    glm::vec2 uvMin, uvMax;  // inside the sprite's part (0.5,0)-(1,0.5) of the texture
};

TEST_F(UiSystemTest, AFilledImageIsCutWithItsTextureCoordinates) {
    // A 400x100 bar whose top left corner is at (340, 910) on the screen.
    auto& bar = Widget("Bar", {0.5f, 0.5f}, {400, 100}).AddComponent<engine::Image>();
    bar.sprite.texture = MakeTexture(64, 64);
    bar.sprite.uv = {{0.5f, 0.0f}, {1.0f, 0.5f}};
    // A quarter of 400 pixels ends at 440, and a quarter of the sprite's part ends at 0.5 + 0.25 *
    // 0.5 = 0.625. A vertical fill keeps the lower half, which with y counted downwards is 960 to
    // 1010.
    const std::vector<FillCase> cases{
        {engine::FillMethod::Horizontal, 1.0f, {340, 910}, {740, 1010}, {0.5f, 0.0f}, {1.0f, 0.5f}},
        {engine::FillMethod::Horizontal, 0.25f, {340, 910}, {440, 1010}, {0.5f, 0.0f}, {0.625f, 0.5f}},
        {engine::FillMethod::Vertical, 0.5f, {340, 960}, {740, 1010}, {0.5f, 0.25f}, {1.0f, 0.5f}},
    };
    for (const FillCase& c : cases) {
        bar.fillMethod = c.method;
        bar.SetFillAmount(c.amount);
        const auto quads = Quads();
        ASSERT_EQ(quads.size(), 1u);
        ExpectQuad(quads.front(), c.min, c.max, c.uvMin, c.uvMax, "fill " + std::to_string(c.amount));
        EXPECT_EQ(quads.front().texture, bar.sprite.texture);
    }
    // An amount below zero is raised to 0, and an empty bar gives no quad instead of one without
    // width.
    bar.SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(bar.fillAmount(), 0.0f);
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UiSystemTest, ASlicedImageKeepsItsBordersAndAFillCutsAcrossTheSlices) {
    // The offset moves the centre 200 right and 100 down from the canvas's top left corner, so the
    // panel covers (0, 0) to (400, 200).
    auto& panel = Widget("Panel", {0, 1}, {400, 200}, {200, -100}).AddComponent<engine::Image>();
    panel.sprite.texture = MakeTexture(100, 100);
    panel.sprite.border = {20, 20, 20, 20};
    panel.type = engine::ImageType::Sliced;
    auto quads = Quads();
    // The nine pieces come in rows from the bottom up, each from left to right: 0 is the bottom
    // left corner, 4 the middle and 8 the top right corner.
    ASSERT_EQ(quads.size(), 9u);
    // Borders keep their 20 pixels on the screen, and 20 of the texture's 100 pixels make 0.2 in
    // texture coordinates.
    ExpectQuad(quads.front(), {0, 180}, {20, 200}, {0, 0.8f}, {0.2f, 1}, "bottom left corner");
    ExpectQuad(quads.at(4), {20, 20}, {380, 180}, {0.2f, 0.2f}, {0.8f, 0.8f}, "stretched middle");
    ExpectQuad(quads.back(), {380, 0}, {400, 20}, {0.8f, 0}, {1, 0.2f}, "top right corner");

    panel.SetFillAmount(0.5f);  // the right column goes, the middle one is halved
    quads = Quads();
    ASSERT_EQ(quads.size(), 6u);
    // The cut falls at x 200, halfway through the middle column from 20 to 380, so its texture
    // coordinate ends halfway between 0.2 and 0.8. With two pieces left per row, index 1 is the
    // bottom edge.
    ExpectQuad(quads.at(1), {20, 180}, {200, 200}, {0.2f, 0.8f}, {0.5f, 1}, "halved bottom edge");

    // A rounded panel's edges and middle are plain: drawn first and untextured, the same pieces.
    panel.SetFillAmount(1.0f);
    // The textured pieces serve as the reference: the plain variant may change their order and
    // drop textures, but not their corners or coordinates.
    const auto textured = Quads();
    panel.sprite.plainBetweenCorners = true;
    const auto plainFirst = Quads();
    ASSERT_EQ(plainFirst.size(), textured.size());
    for (std::size_t i = 0; i < plainFirst.size(); ++i) EXPECT_EQ(plainFirst[i].texture == nullptr, i < 5) << i;
    const auto corners = {0, 2, 6, 8};  // in the order they were, after the plain pieces
    std::size_t next = 5;
    for (const int corner : corners) {
        const engine::ScreenQuad& expected = textured.at(static_cast<std::size_t>(corner));
        ExpectQuad(plainFirst.at(next++), expected.min, expected.max, expected.uvMin, expected.uvMax, "corner");
    }
    next = 0;
    // The same reference order with the corners left out; these pieces fill the first five places.
    for (const int piece : {1, 3, 4, 5, 7}) {
        const engine::ScreenQuad& expected = textured.at(static_cast<std::size_t>(piece));
        ExpectQuad(plainFirst.at(next++), expected.min, expected.max, expected.uvMin, expected.uvMax, "edge or middle");
    }
}

TEST_F(UiSystemTest, ChildrenDrawOverParentsAndFadesAndGreyedOutButtonsTintEverythingBelow) {
    engine::GameObject& panel = Widget("Panel", {0.5f, 0.5f}, {600, 600});
    // The group's alpha multiplies into the panel's own image and everything below it: 1 * 0.5 for
    // the panel, 0.8 * 0.5 = 0.4 for the button and 0.5 for the icon.
    panel.AddComponent<engine::Image>().color = {1, 0, 0, 1};
    panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
    engine::GameObject& buttonObject = Widget("Play", {0.5f, 0.5f}, {200, 100}, {}, &panel);
    buttonObject.AddComponent<engine::Image>().color = {0, 1, 0, 0.8f};
    auto& button = buttonObject.AddComponent<engine::Button>();
    engine::GameObject& icon = Widget("Icon", {0.5f, 0.5f}, {50, 50}, {}, &buttonObject);
    icon.AddComponent<engine::RawImage>().texture = MakeTexture(8, 8);
    // Switching off the image alone is enough to keep its quad out, so three quads remain.
    Widget("Hidden", {0.5f, 0.5f}, {50, 50}, {}, &panel).AddComponent<engine::Image>().SetEnabled(false);

    auto quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    ExpectColor(quads.at(0), {1, 0, 0, 0.5f}, "panel");
    ExpectColor(quads.at(1), {0, 1, 0, 0.4f}, "button");
    ExpectColor(quads.at(2), {1, 1, 1, 0.5f}, "icon");
    EXPECT_NE(quads.at(2).texture, nullptr);

    button.interactable = false;
    quads = Quads();
    ASSERT_EQ(quads.size(), 3u);
    ExpectColor(quads.at(1), glm::vec4(0, 1, 0, 0.4f) * button.disabledTint, "greyed button");
    // The icon has no button of its own; it takes the tint from the greyed button above it, on top
    // of the group's fade.
    ExpectColor(quads.at(2), glm::vec4(1, 1, 1, 0.5f) * button.disabledTint, "greyed icon");

    panel.GetComponent<engine::CanvasGroup>()->alpha = 0.0f;  // invisible quads are left out
    EXPECT_TRUE(Quads().empty());
}

TEST_F(UiSystemTest, OverlayCanvasesDrawOverCameraCanvasesThenBySortingOrder) {
    const auto add = [&](const std::string& name, engine::RenderMode mode, int order) {
        engine::GameObject& object = engine.CreateObject(name);
        auto& other = object.AddComponent<engine::Canvas>();
        other.renderMode = mode;
        other.sortingOrder = order;
        // Red serves as a label for the canvas, so the order can be read back from the quads; this
        // relies on colours not being clamped to 0 to 1.
        object.AddComponent<engine::Image>().color.r = static_cast<float>(order);
    };
    canvasObject.AddComponent<engine::Image>().color.r = 0.0f;  // overlay, order 0
    add("Popup", engine::RenderMode::ScreenSpaceOverlay, 5);
    add("World", engine::RenderMode::ScreenSpaceCamera, 9);
    add("Behind", engine::RenderMode::ScreenSpaceOverlay, -1);
    engine::GameObject& off = engine.CreateObject("Off");
    off.AddComponent<engine::Canvas>().SetEnabled(false);
    // A disabled canvas draws nothing, so 100 must not turn up in the order below.
    off.AddComponent<engine::Image>().color.r = 100.0f;

    std::vector<float> order;
    for (const auto& quad : Quads()) order.push_back(quad.color.r);
    // The camera canvas comes first although its order of 9 is the highest, since the kind of
    // canvas is compared before the sorting order.
    EXPECT_EQ(order, (std::vector<float>{9, -1, 0, 5}));
}

TEST_F(UiSystemTest, QuadsCoverTheWholeWindowAtAnySize) {
    engine::GameObject& backdrop = Widget("Backdrop", {0, 0}, {0, 0});
    backdrop.GetComponent<engine::RectTransform>()->SetStretched({0, 0}, {1, 1});
    backdrop.AddComponent<engine::Image>();
    // This window is taller in proportion than the reference: the width gives a scale of 0.5, so
    // the canvas is 2340 units tall and a stretched widget has to follow it.
    const auto quads = Quads(540, 1170);
    ASSERT_EQ(quads.size(), 1u);
    ExpectQuad(quads.front(), {0, 0}, {540, 1170}, {0, 0}, {1, 1}, "backdrop");
}

}  // namespace
