/*
 * Supplies the building blocks of the interface, in layers: Child makes an object, Placed and
 * Stretched give it a rectangle, Fill, Round and Write add an image or text, and the coin, notice
 * and button combine these. Rounded shapes share a single white sprite that is drawn in code on
 * first use and tinted per image. Code that adjusts an image through GetComponent has to come
 * after the Fill or Round that adds it.
 */
#include "content/screens/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/menus/SoundManager.h"

namespace content {
namespace {

using engine::GameObject;

constexpr float kCornerRadius = 44.0f;  // texture pixels, drawn as canvas units by the slicing
constexpr float kLipDepth = 10.0f;      // the darker edge under a button's face

engine::Sprite MakeRoundedSprite() {
    const int side = static_cast<int>(2.0f * kCornerRadius) + 2;  // two middle texels to stretch
    auto texture = std::make_shared<engine::Texture>();
    texture->name = "RoundedPanel";
    texture->width = side;
    texture->height = side;
    texture->repeat = false;
    texture->pixels.resize(static_cast<std::size_t>(side * side * 4));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float coverage = RoundedCoverage(x, y, side, kCornerRadius);
            std::uint8_t* pixel = &texture->pixels[static_cast<std::size_t>((y * side + x) * 4)];
            // The colour stays white even where the alpha is 0, so blending neighbouring texels
            // can't bring a dark fringe into the rounded edge.
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    // The slice borders equal the corner radius: of 90 texels, 44 on either side keep their shape
    // and the middle 2 stretch.
    return {texture, {}, glm::vec4(kCornerRadius), true};
}

// One white rounded square for every panel and button; the images tint it.
const engine::Sprite& RoundedSprite() {
    static const engine::Sprite sprite = MakeRoundedSprite();
    return sprite;
}

void PlayClickSound() {
    // A scene without sound still gets its press.
    if (const engine::Ref<SoundManager> sound = SoundManager::Instance()) sound->Play_OneShot(sound->_buttonClickSound);
}

}  // namespace

float RoundedCoverage(int x, int y, int side, float radius) {
    const glm::vec2 at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    // The nearest point of the inner square, which is the texel itself away from the corners. With
    // side 90 and radius 44, texel (0, 44) is 43.5 away and gets 1, so straight edges stay solid;
    // texel (0, 0) is about 61.5 away and gets 0. The side must be at least twice the radius for
    // the clamp to have a valid range.
    const glm::vec2 corner = glm::clamp(at, glm::vec2(radius), glm::vec2(static_cast<float>(side) - radius));
    // Soft by one texel, so the curve has no stairs.
    return std::clamp(radius - glm::length(at - corner) + 0.5f, 0.0f, 1.0f);
}

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.engine().CreateObject(name, &parent.transform());
}

GameObject& Placed(GameObject& parent, const std::string& name, const Box& box) {
    GameObject& object = Child(parent, name);
    object.AddComponent<engine::RectTransform>().SetAnchored(box.anchor, box.size, box.position);
    return object;
}

// `min` and `max` are fractions of the parent, and the offsets are added to those corners, so a
// negative offsetMax pulls the right or top edge inwards. Anchors (0, 1) and (1, 1) with offsets
// (40, -380) and (-40, -210) give a strip 170 high, 210 below the parent's top.
GameObject& Stretched(GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max, glm::vec2 offsetMin,
                      glm::vec2 offsetMax) {
    GameObject& object = Child(parent, name);
    object.AddComponent<engine::RectTransform>().SetStretched(min, max, offsetMin, offsetMax);
    return object;
}

void Fill(GameObject& object, const glm::vec4& colour) { object.AddComponent<engine::Image>().color = colour; }

void Round(GameObject& object, const glm::vec4& colour) {
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = RoundedSprite();
    image.type = engine::ImageType::Sliced;
    image.color = colour;
}

GameObject& Disc(GameObject& parent, const std::string& name, const Box& box, const glm::vec4& colour) {
    GameObject& disc = Placed(parent, name, box);
    Round(disc, colour);
    // The rounded sprite drawn whole instead of sliced is round at any size.
    const engine::Ref<engine::Image> image = disc.GetComponent<engine::Image>();
    image->type = engine::ImageType::Simple;
    image->raycastTarget = false;
    return disc;
}

engine::Text& Write(GameObject& object, const std::string& words, int size, const glm::vec4& colour) {
    auto& text = object.AddComponent<engine::Text>();
    text.text = words;
    text.fontSize = size;
    text.bold = true;
    text.color = colour;
    text.raycastTarget = false;
    return text;
}

NoticeLine BuildNoticeLine(GameObject& canvas, int sortingOrder, const Box& box, const glm::vec4& colour,
                           const std::string& words, int size) {
    canvas.SetLayer(kInterfaceLayer);
    canvas.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    GameObject& line = Placed(canvas, canvas.name() + "Line", box);
    Round(line, colour);
    line.GetComponent<engine::Image>()->raycastTarget = false;
    Write(Stretched(line, "Words", {0.0f, 0.0f}, {1.0f, 1.0f}), words, size, kWhite);
    // The line is returned still switched on. It is a child of the canvas, so a behaviour on the
    // canvas can switch it off without switching itself off.
    return {canvas, line};
}

GameObject& CoinIcon(GameObject& parent, const Box& box) {
    GameObject& coin = Disc(parent, "Coin", box, kGoldRim);
    // A coin of 90 gets a face of 66.6, which leaves a rim of 11.7 all round.
    Disc(coin, "Face", {{0.5f, 0.5f}, box.size * 0.74f}, kGold);
    return coin;
}

GameObject& AddButton(GameObject& parent, const std::string& name, const std::string& label, const ButtonLook& look,
                      const Box& box, int fontSize, std::function<void()> action) {
    GameObject& object = Placed(parent, name, box);
    Round(object, look.lip);
    // Lifts just the bottom edge, so the lip shows below the face: a button 160 high has a face of
    // 150. ButtonLabel finds this object and its "Label" by name.
    GameObject& face = Stretched(object, "Face", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, kLipDepth});
    Round(face, look.face);
    Write(Stretched(face, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), label, fontSize, kWhite);
    // The action must not be empty, as it is called without a test.
    object.AddComponent<engine::Button>().onClick.Add([action = std::move(action)] {
        PlayClickSound();
        action();
    });
    return object;
}

}  // namespace content
