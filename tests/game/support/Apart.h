#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/support/ObjectTree.h"

// Window sizes of a phone held upright, the small window and the full reference size.
inline const std::vector<glm::vec2> kPhoneScreens{{540.0f, 960.0f}, {1080.0f, 1920.0f}};

// The screen rect, as last laid out, of a shown widget below `root`: the first one named
// `name`, or the one at that path ("Panel/Card") when it has a slash.
inline engine::UiRect ShownRect(const engine::GameObject& root, const std::string& name) {
    engine::Ref<engine::GameObject> widget;
    if (name.find('/') == std::string::npos) {
        widget = FindNamed(root, name);
    } else if (const engine::Ref<engine::Transform> at = root.transform().Find(name)) {
        widget = at->gameObject();
    }
    if (!widget || !widget->activeInHierarchy()) {
        ADD_FAILURE() << name << " is not shown";
        return {};
    }
    return widget->GetComponent<engine::RectTransform>()->rect();
}

inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return std::min(a.max.x, b.max.x) > std::max(a.min.x, b.min.x) && std::min(a.max.y, b.max.y) > std::max(a.min.y, b.min.y);
}

// On each phone screen, no two of the widgets below `root` (all shown, named as ShownRect
// takes them) cover each other.
inline void ExpectApart(engine::UiSystem& ui, const engine::GameObject& root, const std::vector<std::string>& names) {
    for (const glm::vec2 screen : kPhoneScreens) {
        SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
        ui.Layout(screen);
        for (std::size_t i = 0; i < names.size(); ++i) {
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                EXPECT_FALSE(Overlap(ShownRect(root, names[i]), ShownRect(root, names[j]))) << names[i] << " covers " << names[j];
            }
        }
    }
}
