#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/services/AdsManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/RecordingVideo.h"
#include "tests/game/support/ObjectTree.h"

// The game scene as the program loads it, with the interface taking presses by name and
// a ready rewarded video.
class ShopFixture : public EngineFixture {
protected:
    ShopFixture() {
        failOnLoggedErrors = true;
        LoadGameScene();
        video = AddRecordingVideo(engine);
        RecordingVideo::MarkReady();
    }

    GameStats& stats() { return *GameManager::Instance()->gameStats; }
    MenuManager& menus() { return *MenuManager::Instance(); }

    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    // The widget of that name on the screen now on top, or null.
    engine::Ref<engine::GameObject> Widget(const std::string& name) const {
        for (const engine::Ref<BaseMenu>& menu : engine.FindObjectsOfType<BaseMenu>()) {
            if (menu->state != GameManager::Instance()->currentState) continue;
            if (engine::Ref<engine::GameObject> found = FindNamed(menu->gameObject(), name)) return found;
        }
        return nullptr;
    }

    bool Visible(const std::string& name) const {
        const engine::Ref<engine::GameObject> widget = Widget(name);
        return widget && widget->activeInHierarchy();
    }

    // The words of a label, or of a button's label.
    std::string Words(const std::string& name) const {
        const engine::Ref<engine::GameObject> widget = Widget(name);
        if (!widget) return "(no " + name + ")";
        if (const auto text = widget->GetComponent<engine::Text>()) return text->text;
        const auto label = FindNamed(*widget, "Label");
        return label ? label->GetComponent<engine::Text>()->text : "(no label on " + name + ")";
    }

    void WatchTheVideo() {
        const int before = video->shown;
        RecordingVideo::MarkReady();
        RunFrames(1);  // the watch button turns on
        ASSERT_TRUE(Press(watchButton));
        ASSERT_EQ(video->shown, before + 1) << "the watch button asks for a video";
        AdsManager::Instance()->RewardUser();
    }

    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::Ref<RecordingVideo> video;
    std::string watchButton;
};
