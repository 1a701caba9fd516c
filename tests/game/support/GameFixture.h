#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/scenes/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Clock.h"
#include "engine/platform/PreferencesStore.h"
#include "game/flow/GameStatics.h"
#include "tests/support/RecordingPreferences.h"

// An engine with a preferences store whose commits are recorded instead of saved, input,
// physics and a recording audio system, standing for a freshly started program.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        ResetGameStatics();
        engine.Provide(prefs);
        input = &engine.AddSystem(std::make_unique<engine::InputSystem>());
        engine.AddSystem(std::make_unique<engine::PhysicsWorld>());
        audio = &engine.AddSystem(std::make_unique<engine::AudioSystem>());
        clock = static_cast<engine::SetClock*>(&engine.AddSystem<engine::Clock>(
            std::make_unique<engine::SetClock>(kTestDay, [this] { return engine.time().unscaledTime; })));
    }

    // A fixed local start, so the day of the daily word never depends on when tests run.
    static constexpr engine::LocalTime kTestDay{2026, 12, 23, 13, 20, 45};

    // A press or callback whose handler throws is only logged; a fixture that allows none
    // sets this, and every logged error fails its tests.
    bool failOnLoggedErrors = false;
    void TearDown() override {
        if (!failOnLoggedErrors) return;
        for (const std::string& error : log.errors()) ADD_FAILURE() << error;
    }

    // The game scene as the program loads it, run until its objects have started.
    void LoadGameScene(int frames = 1) {
        content::RegisterScenes(engine);
        engine.LoadSceneNow("Game");
        RunFrames(frames);
    }

    void RunFrames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) engine.RunFrame(dt);
    }
    void RunSeconds(double seconds, double dt = 1.0 / 60.0) { RunFrames(static_cast<int>(seconds / dt + 0.5), dt); }

    // How often a clip was started on any source.
    int TimesPlayed(const std::string& clip) const { return static_cast<int>(audio->played().StartsOf(clip)); }

    engine::LogCapture log;
    PreferenceCommits commits;  // every commit of the store, oldest first
    engine::PreferencesStore prefs{std::make_unique<RecordingPreferencesBackend>(commits)};
    engine::Engine engine;
    engine::InputSystem* input = nullptr;
    engine::AudioSystem* audio = nullptr;
    engine::SetClock* clock = nullptr;
};
