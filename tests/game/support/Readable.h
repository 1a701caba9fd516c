#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

// Components of T under root that are on screen: hidden parts are not drawn.
template <class T>
void CollectShown(const engine::GameObject& root, std::vector<engine::Ref<T>>& out) {
    if (!root.activeInHierarchy()) return;
    for (const engine::Ref<T>& own : root.GetComponents<T>()) out.push_back(own);
    for (engine::Transform* child : root.transform().children()) CollectShown(child->gameObject(), out);
}

// What `shown` puts on a 1080x1920 screen has its words inside their widgets, large enough
// for a phone held upright, and buttons (which it has when `hasButtons`) big enough for a thumb.
inline void ExpectReadable(engine::UiSystem& ui, const engine::GameObject& shown, bool hasButtons = true) {
    constexpr glm::vec2 kScreen{1080.0f, 1920.0f};
    std::vector<engine::ScreenQuad> quads;
    ui.CollectQuads(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y), quads);
    ui.Layout(kScreen);

    std::vector<engine::Ref<engine::Text>> texts;
    CollectShown(shown, texts);
    ASSERT_FALSE(texts.empty());
    for (const engine::Ref<engine::Text>& text : texts) {
        SCOPED_TRACE(text->text);
        EXPECT_GE(text->fontSize, 40);
        ASSERT_NE(text->texture(), nullptr);
        const glm::vec2 room = text->GetComponent<engine::RectTransform>()->rect().size();
        EXPECT_LE(static_cast<float>(text->texture()->width), room.x);
        EXPECT_LE(static_cast<float>(text->texture()->height), room.y);
    }
    std::vector<engine::Ref<engine::Button>> buttons;
    CollectShown(shown, buttons);
    EXPECT_EQ(buttons.empty(), !hasButtons);
    for (const engine::Ref<engine::Button>& button : buttons) {
        SCOPED_TRACE(button->gameObject().name());
        EXPECT_GE(button->GetComponent<engine::RectTransform>()->rect().size().y, 140.0f);
    }
}
