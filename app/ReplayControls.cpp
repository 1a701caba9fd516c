/*
 * Draws a strip of playback controls out of coloured rectangles and turns keys, clicks and taps
 * into public flags. CollectQuads stores the picture size from which Area lays out the buttons,
 * and Take tests presses against those same areas, so a press is judged by the layout last drawn.
 * Keys and pointer presses both end in Press. Later quads are meant to lie over earlier ones:
 * strip, bar, button faces, then marks.
 */
#include "app/ReplayControls.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr glm::vec4 kStrip{0.06f, 0.08f, 0.2f, 0.82f};
constexpr glm::vec4 kTrack{1.0f, 1.0f, 1.0f, 0.25f};
constexpr glm::vec4 kPlayed{1.0f, 0.78f, 0.24f, 1.0f};
constexpr glm::vec4 kFace{0.18f, 0.77f, 0.71f, 1.0f};
constexpr glm::vec4 kFaceOn{1.0f, 0.62f, 0.11f, 1.0f};
constexpr glm::vec4 kCloseFace{1.0f, 0.42f, 0.42f, 1.0f};
constexpr glm::vec4 kMark{1.0f, 1.0f, 1.0f, 1.0f};
// Drives both the drawing and the hit test, so a button left out here would be neither seen nor
// clickable. Area places by enum value instead, and its width allows for four buttons.
constexpr std::array kButtons{ReplayControls::Button::Pause, ReplayControls::Button::Fast, ReplayControls::Button::Skip,
                              ReplayControls::Button::Close};

engine::ScreenQuad Rect(glm::vec2 min, glm::vec2 max, glm::vec4 colour) {
    engine::ScreenQuad quad;
    quad.min = min;
    quad.max = max;
    quad.color = colour;
    return quad;
}

// A triangle pointing right as thin upright slices, in the box from `at` of size `side`.
void Triangle(glm::vec2 at, float side, std::vector<engine::ScreenQuad>& out) {
    constexpr int kSlices = 8;
    const float step = side / kSlices;
    for (int i = 0; i < kSlices; ++i) {
        // The half height shrinks from left to right: with side 80, slice 0 reaches 40 above and
        // below the middle, slice 4 reaches 20 and slice 7 reaches 5.
        const float half = side * 0.5f * (1.0f - static_cast<float>(i) / kSlices);
        const float x = at.x + static_cast<float>(i) * step;
        // The extra half pixel makes neighbouring slices overlap, so rounding leaves no seams
        // between them.
        out.push_back(Rect({x, at.y + side * 0.5f - half}, {x + step + 0.5f, at.y + side * 0.5f + half}, kMark));
    }
}

void Cross(glm::vec2 at, float side, std::vector<engine::ScreenQuad>& out) {
    constexpr int kDots = 9;
    // Dots are wider than their spacing, so the strokes look unbroken: for side 90 a dot is 16
    // wide and the next starts 9.25 further on. Taking the dot off the travel below keeps the last
    // one inside the box.
    const float dot = side / kDots * 1.6f;
    for (int i = 0; i < kDots; ++i) {
        const float t = static_cast<float>(i) / (kDots - 1) * (side - dot);
        out.push_back(Rect({at.x + t, at.y + t}, {at.x + t + dot, at.y + t + dot}, kMark));
        out.push_back(Rect({at.x + side - dot - t, at.y + t}, {at.x + side - t, at.y + t + dot}, kMark));
    }
}

}  // namespace

void ReplayControls::Take(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.kind == Kind::KeyDown) {
        // Key presses end in this switch, bound or not, so their position is never looked at.
        switch (static_cast<engine::Key>(event.id)) {
            case engine::Key::Space: case engine::Key::P: Press(Button::Pause); return;
            case engine::Key::F: Press(Button::Fast); return;
            case engine::Key::Enter: Press(Button::Skip); return;
            case engine::Key::Escape: Press(Button::Close); return;
            default: return;
        }
    }
    if (event.kind != Kind::MouseDown && event.kind != Kind::FingerDown) return;
    // Input positions run from the bottom left, the picture's quads from the top left.
    const glm::vec2 at{event.position.x, static_cast<float>(height_) - event.position.y};
    // Borders count as hits. The gap in Area keeps the buttons apart, so the first match is the
    // only one.
    for (const Button button : kButtons) {
        const engine::ScreenQuad area = Area(button);
        if (at.x >= area.min.x && at.x <= area.max.x && at.y >= area.min.y && at.y <= area.max.y) {
            Press(button);
            return;
        }
    }
}

// Pause and Fast toggle, while Skip and Close only set their flags, so pressing those again
// changes nothing.
void ReplayControls::Press(Button button) {
    switch (button) {
        case Button::Pause: paused = !paused; return;
        case Button::Fast: fast = !fast; return;
        case Button::Skip: skipping = true; return;
        case Button::Close: closed = true; return;
    }
}

engine::ScreenQuad ReplayControls::Area(Button button) const {
    // Sizes follow the height alone. For 1080 by 1920 the side is 105.6, the gap 36.96 and the
    // row's left edge 273.36, so Fast begins at 415.92.
    const float side = static_cast<float>(height_) * 0.055f;
    const float gap = side * 0.35f;
    const float top = static_cast<float>(height_) - side - gap;
    const float left = (static_cast<float>(width_) - 4.0f * side - 3.0f * gap) * 0.5f;
    const float x = left + static_cast<float>(static_cast<int>(button)) * (side + gap);
    return Rect({x, top}, {x + side, top + side}, kFace);
}

void ReplayControls::CollectQuads(int width, int height, std::vector<engine::ScreenQuad>& out) {
    // Must be stored before Area is called below. The floor of 1 keeps every size above zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    const float side = Area(Button::Pause).max.y - Area(Button::Pause).min.y;
    // Buttons and the gap under them take the lowest 1.35 sides, which leaves 0.75 of a side above
    // them for the bar.
    const float stripTop = h - side * 2.1f;
    out.push_back(Rect({0.0f, stripTop}, {w, h}, kStrip));
    const glm::vec2 barMin{w * 0.06f, stripTop + side * 0.25f};
    const glm::vec2 barMax{w * 0.94f, stripTop + side * 0.4f};
    out.push_back(Rect(barMin, barMax, kTrack));
    // Show stores its value unchecked, so it is clamped here. At 1080 wide the bar runs from 64.8
    // to 1015.2, and 0.5 fills it to 540.
    const float played = barMin.x + (barMax.x - barMin.x) * static_cast<float>(std::clamp(played_, 0.0, 1.0));
    out.push_back(Rect(barMin, {played, barMax.y}, kPlayed));

    for (const Button button : kButtons) {
        engine::ScreenQuad face = Area(button);
        if (button == Button::Close) face.color = kCloseFace;
        if ((button == Button::Pause && paused) || (button == Button::Fast && fast)) face.color = kFaceOn;
        out.push_back(face);
        // The mark covers the middle half of the face, with a quarter of the side left free around
        // it.
        const float mark = side * 0.5f;
        const glm::vec2 at = face.min + glm::vec2(side * 0.25f);
        switch (button) {
            case Button::Pause:
                // The mark shows what a press would do: a triangle to go on, two bars to stop.
                if (paused) {
                    Triangle(at, mark, out);
                } else {
                    out.push_back(Rect(at, at + glm::vec2(mark * 0.35f, mark), kMark));
                    out.push_back(Rect(at + glm::vec2(mark * 0.65f, 0.0f), at + glm::vec2(mark), kMark));
                }
                break;
            case Button::Fast:
                // Each triangle is 0.75 of the mark and the second starts 0.45 along, so they
                // overlap and span 1.2 marks.
                Triangle(at, mark * 0.5f + mark * 0.25f, out);
                Triangle(at + glm::vec2(mark * 0.45f, 0.0f), mark * 0.5f + mark * 0.25f, out);
                break;
            case Button::Skip:
                Triangle(at, mark * 0.8f, out);
                out.push_back(Rect(at + glm::vec2(mark * 0.8f, 0.0f), at + glm::vec2(mark, mark * 0.8f), kMark));
                break;
            case Button::Close: Cross(at, mark, out); break;
        }
    }
}

}  // namespace app
