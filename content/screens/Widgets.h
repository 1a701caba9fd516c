#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/models/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// The look every screen of the game shares: rounded panels, candy buttons, bold labels.
namespace content {

inline constexpr int kInterfaceLayer = 5;

inline constexpr glm::vec4 kScreenBlue = Rgb(0x23306B);
inline constexpr glm::vec4 kCardCream = Rgb(0xFFF8EC);
inline constexpr glm::vec4 kBackdrop = Rgb(0x000000, 0.6f);
inline constexpr glm::vec4 kWhite = Rgb(0xFFFFFF);
inline constexpr glm::vec4 kShadow = Rgb(0x000000, 0.35f);
inline constexpr glm::vec4 kGold = Rgb(0xFFC83D);
inline constexpr glm::vec4 kGoldRim = Rgb(0xD18E00);

struct ButtonLook {
    glm::vec4 face;
    glm::vec4 lip;
};
inline constexpr ButtonLook kPlayLook{Rgb(0xFF9F1C), Rgb(0xC96F08)};
inline constexpr ButtonLook kMenuLook{Rgb(0x2EC4B6), Rgb(0x1B8A80)};
inline constexpr ButtonLook kBackLook{Rgb(0x6A7BE0), Rgb(0x4352B0)};
inline constexpr ButtonLook kCloseLook{Rgb(0xFF6B6B), Rgb(0xC94646)};
inline constexpr ButtonLook kRunAgainLook{Rgb(0x4CC35A), Rgb(0x2F8A3B)};

// Where a widget sits in its parent: anchored at one point with a size.
struct Box {
    glm::vec2 anchor{0.5f};
    glm::vec2 size{100.0f};
    glm::vec2 position{0.0f};
};

// How much of texel (x, y) of a square picture `side` texels wide with corners of `radius`
// the rounded square covers, 0 to 1.
float RoundedCoverage(int x, int y, int side, float radius);

engine::GameObject& Child(engine::GameObject& parent, const std::string& name);
engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Box& box);
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max,
                              glm::vec2 offsetMin = glm::vec2(0.0f), glm::vec2 offsetMax = glm::vec2(0.0f));

// A plain colour block.
void Fill(engine::GameObject& object, const glm::vec4& colour);
// A rounded panel in a colour.
void Round(engine::GameObject& object, const glm::vec4& colour);
// A disc (an ellipse in a box that is not square) in a colour, letting presses through.
engine::GameObject& Disc(engine::GameObject& parent, const std::string& name, const Box& box, const glm::vec4& colour);
// A bold label that lets presses through.
engine::Text& Write(engine::GameObject& object, const std::string& words, int size, const glm::vec4& colour);

// A line of words on a rounded panel that never takes a press, on a canvas of its own drawn
// at `sortingOrder` among the screens; build it inside a BuildScope. The canvas holds the
// behaviour that shows and hides the line.
struct NoticeLine {
    engine::GameObject& canvas;
    engine::GameObject& line;
};
NoticeLine BuildNoticeLine(engine::GameObject& canvas, int sortingOrder, const Box& box, const glm::vec4& colour,
                           const std::string& words, int size);

// A gold coin of `side` units.
engine::GameObject& CoinIcon(engine::GameObject& parent, const Box& box);

// A candy button: a face over a darker lip, a bold label, and a click sound before the
// action. The engine's button gives the scale bump.
engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                              const ButtonLook& look, const Box& box, int fontSize, std::function<void()> action);

}  // namespace content
