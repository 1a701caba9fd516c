#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

// An engine with input and the interface, a canvas at the reference resolution, and
// helpers to put widgets on it and to drive the pointer.
class UiTest : public ::testing::Test {
protected:
    void Frame(double dt = 1.0 / 60.0) { engine.RunFrame(dt); }

    // An object under `parent` (the canvas when null) anchored at one point.
    engine::GameObject& Widget(const std::string& name, glm::vec2 anchor, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f), engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine.CreateObject(name, &(parent ? *parent : canvasObject).transform());
        object.AddComponent<engine::RectTransform>().SetAnchored(anchor, size, position);
        return object;
    }

    void Down(glm::vec2 at) {
        input.MouseDown(at);
        Frame();
    }
    void Up(glm::vec2 at) {
        input.MouseUp(at);
        Frame();
    }
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }

    std::vector<engine::ScreenQuad> Quads(int width = 1080, int height = 1920) {
        std::vector<engine::ScreenQuad> quads;
        ui.CollectQuads(width, height, quads);
        return quads;
    }

    engine::Engine engine;
    engine::InputSystem& input = engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::GameObject& canvasObject = engine.CreateObject("Canvas");
    engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
};

}  // namespace uitest
