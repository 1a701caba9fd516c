#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/MenuManager.h"
#include "game/progress/GameStats.h"
#include "game/screens/menus/MainMenuScreen.h"
#include "game/services/AdsManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/ObjectTree.h"
#include "tests/game/support/RecordingVideo.h"

// The game scene as the program loads it, with the interface taking presses by name, an
// ad manager with one rewarded video, and links recorded. What is stored before Load() is
// what the player's earlier sessions left.
class MainMenuFixture : public EngineFixture {
protected:
    MainMenuFixture() {
        failOnLoggedErrors = true;
        engine.Provide<engine::LinkOpener>(links);
        prefs.SetInt("GDRPEnable", 1);  // consent given at boot
        content::RegisterScenes(engine);
    }

    void Load() {
        engine.LoadSceneNow("Game");
        RunFrames(2);  // the main menu, made as the scene starts, starts a frame later
        if (!video) video = AddRecordingVideo(engine);
    }

    // A video loads; its buttons turn on at the next frame.
    void VideoReady() {
        RecordingVideo::MarkReady();
        RunFrames(1);
    }
    // The player watched the whole video.
    void VideoPays() {
        AdsManager::Instance()->RewardUser();
        RunFrames(1);
    }

    GameManager& game() { return *GameManager::Instance(); }
    MenuManager& menus() { return *MenuManager::Instance(); }
    GameStats& stats() { return *game().gameStats; }
    MainMenuScreen& menu() { return *MainMenuScreen::Instance(); }

    engine::Ref<engine::GameObject> Find(const std::string& name) const {
        const engine::Ref<MainMenuScreen> screen = engine.FindObjectOfType<MainMenuScreen>();
        return screen ? FindNamed(screen->gameObject(), name) : nullptr;
    }
    bool Visible(const std::string& name) const {
        const engine::Ref<engine::GameObject> widget = Find(name);
        return widget && widget->activeInHierarchy();
    }
    std::string Text(const engine::Ref<engine::Text>& label) const { return label ? label->text : "(no label)"; }

    bool Press(const std::string& button) {
        const bool pressed = ui.PressByName(button);
        RunFrames(1);
        return pressed;
    }

    engine::RecordingLinkOpener links;
    engine::UiSystem& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    engine::Ref<RecordingVideo> video;
};
